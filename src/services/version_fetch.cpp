#include "services/version_fetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "base/vendor.h"

namespace tavrosine {
namespace {

constexpr std::string_view kDefaultUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; en)";
// One limit for everything: looking the name up, connecting, sending and the whole answer.
constexpr int kTimeLimitMilliseconds = 10000;
// The version file is a few bytes; an answer this long is not one.
constexpr qsizetype kLongestAnswer = 64 * 1024;

struct UrlParts {
  std::string host;  // as the Host line names it ("[::1]" keeps its brackets)
  quint16 port = 80;
  std::string path;  // with its leading '/'
  bool valid = true;
};

UrlParts SplitUrl(std::string_view url) {
  if (const size_t scheme_end = url.find("://"); scheme_end != std::string_view::npos) {
    url.remove_prefix(scheme_end + 3);
  }
  const size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  UrlParts parts;
  parts.path = "/" + std::string(slash == std::string_view::npos ? "" : url.substr(slash + 1));
  const size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    const std::string_view digits = authority.substr(colon + 1);
    if (!digits.empty()) {
      const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), parts.port);
      parts.valid = parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size();
    }
    authority = authority.substr(0, colon);
  }
  parts.host = std::string(authority);
  parts.valid = parts.valid && !parts.host.empty();
  return parts;
}

// What the socket is given: an IPv6 address without the brackets of its URL form.
QString ConnectName(const std::string& host) {
  QString name = QString::fromStdString(host);
  if (name.startsWith('[') && name.endsWith(']')) name = name.mid(1, name.size() - 2);
  return name;
}

// The whole answer, or none when the server could not be reached, the connection broke, or
// the time limit passed first. The event loop keeps the windows painted meanwhile; input
// events wait, so nothing can start a second check or close a window under the caller.
std::optional<QByteArray> Exchange(const UrlParts& url, const QByteArray& request) {
  if (QCoreApplication::instance() == nullptr) return std::nullopt;
  QTcpSocket socket;
  QEventLoop waiting;
  QTimer limit;
  limit.setSingleShot(true);
  QByteArray answer;
  bool complete = false;
  QObject::connect(&socket, &QTcpSocket::connected, &waiting, [&] { socket.write(request); });
  QObject::connect(&socket, &QTcpSocket::readyRead, &waiting, [&] {
    answer += socket.readAll();
    if (answer.size() > kLongestAnswer) waiting.quit();
  });
  // An HTTP/1.0 answer ends where the server closes the connection.
  QObject::connect(&socket, &QTcpSocket::disconnected, &waiting, [&] {
    answer += socket.readAll();
    complete = true;
    waiting.quit();
  });
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &waiting,
                   [&](QAbstractSocket::SocketError error) {
                     if (error != QAbstractSocket::RemoteHostClosedError) waiting.quit();
                   });
  QObject::connect(&limit, &QTimer::timeout, &waiting, [&] { waiting.quit(); });
  limit.start(kTimeLimitMilliseconds);
  socket.connectToHost(ConnectName(url.host), url.port);
  waiting.exec(QEventLoop::ExcludeUserInputEvents);
  // Aborting reports a disconnection of its own, which is no end of the answer.
  QObject::disconnect(&socket, nullptr, &waiting, nullptr);
  socket.abort();
  if (!complete || answer.size() > kLongestAnswer) return std::nullopt;
  return answer;
}

std::optional<qsizetype> ContentLength(const QList<QByteArray>& header_lines) {
  for (const QByteArray& line : header_lines) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.first(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive)) {
      continue;
    }
    bool ok = false;
    const qsizetype length = line.sliced(colon + 1).trimmed().toLongLong(&ok);
    return ok && length >= 0 ? std::optional(length) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string VersionFileUrl() {
  const char* server = std::getenv(kUpdateServerVariable);
  const std::string_view host =
      server != nullptr && *server != '\0' ? std::string_view(server) : kVendorHost;
  return "http://" + std::string(host) + std::string(kVersionFilePath);
}

std::string FetchVersionText(std::string_view url, std::string_view user_agent) {
  if (url.empty()) return {};
  const UrlParts parts = SplitUrl(url);
  if (!parts.valid) return {};
  const std::string request =
      "GET " + parts.path + " HTTP/1.0\r\n" + "Host: " + parts.host + "\r\n" + "Accept: */*\r\n" +
      "User-Agent: " + std::string(user_agent.empty() ? kDefaultUserAgent : user_agent) + "\r\n" +
      "Connection: close\r\n" + "\r\n";
  const std::optional<QByteArray> answer =
      Exchange(parts, QByteArray(request.data(), static_cast<qsizetype>(request.size())));
  return answer ? VersionTextOf(
                      std::string_view(answer->constData(), static_cast<size_t>(answer->size())))
                : std::string();
}

std::string VersionTextOf(std::string_view whole_answer) {
  const QByteArray answer(whole_answer.data(), static_cast<qsizetype>(whole_answer.size()));
  constexpr QByteArrayView kBlankLine = "\r\n\r\n";
  const qsizetype header_end = answer.indexOf(kBlankLine);
  if (header_end < 0) return {};
  const QList<QByteArray> header = answer.first(header_end).split('\n');
  const QList<QByteArray> status = header.front().trimmed().split(' ');
  if (status.size() < 2 || !status[0].startsWith("HTTP/") || status[1] != "200") return {};
  QByteArray body = answer.sliced(header_end + kBlankLine.size());
  if (const std::optional<qsizetype> length = ContentLength(header)) {
    if (body.size() < *length) return {};
    body.truncate(*length);
  }
  if (const qsizetype further = body.indexOf(kBlankLine); further >= 0) body.truncate(further);
  // Read as text: up to the first zero byte.
  if (const qsizetype zero = body.indexOf('\0'); zero >= 0) body.truncate(zero);
  std::string text = body.toStdString();
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  return text.substr(0, 3);
}

int VersionNumberOf(std::string_view text) {
  int number = 0;
  const std::from_chars_result parsed =
      std::from_chars(text.data(), text.data() + text.size(), number);
  return parsed.ec == std::errc() ? number : 0;
}

}  // namespace tavrosine
