#include "services/version_fetch.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "base/vendor.h"

namespace tavrosine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kDefaultUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; en)";
constexpr std::chrono::milliseconds kTimeLimit{10000};
constexpr size_t kAnswerBufferSize = 2048;
using AnswerBuffer = std::array<char, kAnswerBufferSize>;

struct UrlParts {
  std::string host;
  std::string port = "80";
  std::string path;  // with its leading '/'
};

UrlParts SplitUrl(std::string_view url) {
  if (const size_t scheme_end = url.find("://"); scheme_end != std::string_view::npos) {
    url.remove_prefix(scheme_end + 3);
  }
  const size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  UrlParts parts;
  parts.path = "/" + std::string(slash == std::string_view::npos ? "" : url.substr(slash + 1));
  if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    if (colon + 1 < authority.size()) parts.port = std::string(authority.substr(colon + 1));
    authority = authority.substr(0, colon);
  }
  parts.host = std::string(authority);
  return parts;
}

class SocketHandle {
 public:
  SocketHandle() = default;
  explicit SocketHandle(int fd) : fd_(fd) {}
  SocketHandle(SocketHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  SocketHandle& operator=(SocketHandle&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;
  ~SocketHandle() { Close(); }

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
};

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until the socket is ready for `events`; false when the deadline passed first.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  pollfd watched{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&watched, 1, MillisecondsUntil(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// The sockets are non-blocking so that an unreachable server costs the time limit, not the
// minutes the system's own connection attempts would take.
SocketHandle Connect(const UrlParts& url, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found) != 0) return {};
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
  for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
    SocketHandle socket(::socket(address->ai_family,
                                 address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                 address->ai_protocol));
    if (!socket.valid()) continue;
    if (::connect(socket.fd(), address->ai_addr, address->ai_addrlen) == 0) return socket;
    if (errno != EINPROGRESS || !WaitFor(socket.fd(), POLLOUT, deadline)) continue;
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
      return socket;
    }
  }
  return {};
}

bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline)) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

// Every read lands at the start of the one buffer: the version file is a few bytes, so the
// whole answer comes in the first read, and the reads after it only wait for the server to
// close the connection.
void Exchange(const UrlParts& url, std::string_view request, AnswerBuffer& buffer) {
  const SocketHandle socket = Connect(url, Clock::now() + kTimeLimit);
  if (!socket.valid()) return;
  const Clock::time_point deadline = Clock::now() + kTimeLimit;
  if (!SendAll(socket.fd(), request, deadline)) return;
  while (WaitFor(socket.fd(), POLLIN, deadline)) {
    const ssize_t received = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
    if (received < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (received <= 0 || static_cast<size_t>(received) == buffer.size()) return;
  }
}

// The body after the header, up to a further blank line, spaces trimmed, three characters.
std::string VersionTextOf(const AnswerBuffer& buffer) {
  const std::string_view answer(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
  constexpr std::string_view kBlankLine = "\r\n\r\n";
  const size_t header_end = answer.find(kBlankLine);
  if (header_end == std::string_view::npos) return {};
  std::string_view body = answer.substr(header_end + kBlankLine.size());
  body = body.substr(0, body.find(kBlankLine));
  const size_t first = body.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  body = body.substr(first, body.find_last_not_of(' ') - first + 1);
  return std::string(body.substr(0, 3));
}

// On the user-interface thread, `work` runs on a thread of its own while a local event loop
// keeps the windows painted; input events stay queued, so nothing can start a second check
// or close a window under the waiting caller.
void RunKeepingWindowsPainted(const std::function<void()>& work) {
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread()) {
    work();
    return;
  }
  QEventLoop waiting;
  std::thread worker([&] {
    work();
    QMetaObject::invokeMethod(
        &waiting, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
  });
  waiting.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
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
  const std::string request =
      "GET " + parts.path + " HTTP/1.0\r\n" + "Host: " + parts.host + "\r\n" + "Accept: */*\r\n" +
      "User-Agent: " + std::string(user_agent.empty() ? kDefaultUserAgent : user_agent) + "\r\n" +
      "Connection: close\r\n" + "\r\n";
  AnswerBuffer buffer{};
  RunKeepingWindowsPainted([&] { Exchange(parts, request, buffer); });
  return VersionTextOf(buffer);
}

int VersionNumberOf(std::string_view text) {
  int number = 0;
  const std::from_chars_result parsed =
      std::from_chars(text.data(), text.data() + text.size(), number);
  return parsed.ec == std::errc() ? number : 0;
}

}  // namespace tavrosine
