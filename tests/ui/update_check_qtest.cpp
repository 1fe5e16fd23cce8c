// The update check against a loopback server: the request on the wire, what each answer
// leads to, the automatic check at start and the menu command.
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "platform/clock.h"
#include "services/version_fetch.h"
#include "support/scripted_prompts.h"
#include "support/shown_main_window.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "ui/update_check.h"

namespace tavrosine::update_test {
// The one message a check ended with.
enum class Outcome { kNewVersion, kNoUpdate, kConnectionProblem, kNoneOrSeveral };
}  // namespace tavrosine::update_test
// Registering the enum lets Outcome serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(tavrosine::update_test::Outcome)

namespace tavrosine {
namespace {

using update_test::Outcome;

// The settings keep update_date in seconds, so the tests back-date the last check by days times
// kDay.
constexpr int64_t kDay = 24 * 60 * 60;
const QString kProductPage = "https://www.quorvane.example/tavro/pro/";

// Stands in for the vendor's web server: records the request and, once it is complete,
// answers with `answer` in one piece and closes the connection. It runs on the test's own
// thread, so every answer also shows that the event loop goes on while the check waits.
class VersionServer {
 public:
  // Sent byte for byte, including the status line and headers, so a row can hand over a malformed
  // answer.
  QByteArray answer;
  // Collects every byte received over all connections until a test clears it.
  QByteArray request;

  VersionServer() {
    // Port 0 lets the system choose a free port, which Address then reports.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      // One newConnection signal may stand for several pending sockets, so the loop drains them
      // all.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          request += socket->readAll();
          // A GET has no body, so the blank line after the headers ends the request. A request
          // that arrives in pieces is appended until then.
          if (!request.endsWith("\r\n\r\n")) return;
          socket->write(answer);
          // Closing the connection marks the end of the body for an HTTP/1.0 answer.
          socket->disconnectFromHost();
        });
      }
    });
  }
  QByteArray Address() const { return "127.0.0.1:" + QByteArray::number(server_.serverPort()); }

 private:
  QTcpServer server_;
};

// Content-Length is the body's byte count, so "270" gives "Content-Length: 3".
QByteArray HttpAnswer(const QByteArray& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Counts the messages in all four lists, and any total but one is kNoneOrSeveral. Otherwise the
// list that holds the message decides, and a question means a new version was offered.
Outcome OutcomeShown(const ScriptedPrompts& prompts) {
  const size_t shown = prompts.questions.size() + prompts.informations.size() +
                       prompts.errors.size() + prompts.warnings.size();
  if (shown != 1) return Outcome::kNoneOrSeveral;
  if (!prompts.errors.empty()) return Outcome::kConnectionProblem;
  if (!prompts.informations.empty()) return Outcome::kNoUpdate;
  return Outcome::kNewVersion;
}

// A main window whose automatic check is due by `range` and the days since the last check.
struct Desk : testing::ShownMainWindow {
  // The last check is set days_since_check days before now; 8 days puts it 691200 seconds back.
  Desk(int range, int days_since_check, bool screenshot_mode = false)
      : ShownMainWindow([&](DesktopSession& session) {
          session.settings.update_range = range;
          session.settings.update_date = LocalNowSeconds() - days_since_check * kDay;
          session.screenshot_mode = screenshot_mode;
        }) {}
  // Runs what the window has queued for the event loop until now.
  void Settle() const {
    // A queued call posted now runs after everything the window queued earlier, so once it sets
    // reached, those earlier calls have run. QTRY_VERIFY keeps the event loop turning until then.
    bool reached = false;
    QMetaObject::invokeMethod(
        window.get(), [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(reached);
  }
};

}  // namespace

class UpdateCheckTest : public QObject {
  Q_OBJECT

  VersionServer server_;

 private Q_SLOTS:
  // This runs before every test function. It restores the default answer "270", which ends in No
  // Update, clears the previous request, and points the check at the loopback server.
  void init() {
    server_.answer = HttpAnswer("270");
    server_.request.clear();
    qputenv(kUpdateServerVariable, server_.Address());
  }
  // Some tests point the variable elsewhere, and init restores it before the next test, so it only
  // needs removing after the last test.
  void cleanupTestCase() { qunsetenv(kUpdateServerVariable); }

  void theRequestIsAPlainHttp10GetOfTheVersionFile() {
    ScriptedPrompts prompts;
    // CheckForUpdates returns only once the exchange is over, since the request is compared right
    // after it.
    CheckForUpdates(nullptr, prompts);
    QCOMPARE(server_.request, QByteArray("GET /files/tavrosine.dat HTTP/1.0\r\n"
                                         "Host: 127.0.0.1\r\n"
                                         "Accept: */*\r\n"
                                         "User-Agent: Zelmorith 2.7\r\n"
                                         "Connection: close\r\n"
                                         "\r\n"));

    server_.request.clear();
    // With an empty agent argument, the request carries a default browser-like User-Agent line
    // instead.
    QCOMPARE(FetchVersionText("http://" + server_.Address().toStdString() + "/a/b.dat", ""),
             std::string("270"));
    QCOMPARE(server_.request,
             QByteArray("GET /a/b.dat HTTP/1.0\r\n"
                        "Host: 127.0.0.1\r\n"
                        "Accept: */*\r\n"
                        "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; en)\r\n"
                        "Connection: close\r\n"
                        "\r\n"));
    // An empty URL gives an empty result.
    QCOMPARE(FetchVersionText("", "Zelmorith 2.7"), std::string());
  }

  // The row names state the parsing rules. Only the leading three digits count, surrounding spaces
  // are ignored, and anything that is not a 200 answer with a blank line and a complete numeric
  // body ends as a connection problem. HTTP/1.1 is accepted as well.
  void eachAnswerLeadsToItsMessage_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("opened");
    const QStringList none;
    QTest::newRow("271, Yes") << HttpAnswer("271") << true << Outcome::kNewVersion
                              << QStringList{kProductPage};
    QTest::newRow("271, No") << HttpAnswer("271") << false << Outcome::kNewVersion << none;
    QTest::newRow("2715 is 271") << HttpAnswer("2715") << true << Outcome::kNewVersion
                                 << QStringList{kProductPage};
    QTest::newRow("spaces around")
        << HttpAnswer("  300  ") << false << Outcome::kNewVersion << none;
    QTest::newRow("270") << HttpAnswer("270") << true << Outcome::kNoUpdate << none;
    QTest::newRow("099") << HttpAnswer("099") << true << Outcome::kNoUpdate << none;
    QTest::newRow("abc") << HttpAnswer("abc") << true << Outcome::kConnectionProblem << none;
    QTest::newRow("no blank line")
        << QByteArray("HTTP/1.0 200 OK\r\n271") << true << Outcome::kConnectionProblem << none;
    QTest::newRow("closed at once") << QByteArray() << true << Outcome::kConnectionProblem << none;
    QTest::newRow("HTTP/1.1, 271") << QByteArray("HTTP/1.1 200 OK\r\n\r\n271") << true
                                   << Outcome::kNewVersion << QStringList{kProductPage};
    QTest::newRow("a 404 page starting 999")
        << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n999 pages") << true
        << Outcome::kConnectionProblem << none;
    QTest::newRow("a 302 to 271") << QByteArray("HTTP/1.0 302 Found\r\nLocation: /271\r\n\r\n271")
                                  << true << Outcome::kConnectionProblem << none;
    QTest::newRow("cut off after 2 of 3 bytes")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\n27") << true
        << Outcome::kConnectionProblem << none;
    QTest::newRow("no status line") << QByteArray("Content-Type: text/plain\r\n\r\n271") << true
                                    << Outcome::kConnectionProblem << none;
  }
  void eachAnswerLeadsToItsMessage() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, yes);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, opened);
    server_.answer = answer;
    ScriptedPrompts prompts;
    // This is the scripted answer to the new-version question; only Yes opens the product page.
    prompts.answers = {yes};

    CheckForUpdates(nullptr, prompts);

    QCOMPARE(OutcomeShown(prompts), outcome);
    // After the outcome itself, this checks the title and text of the one message that was shown.
    switch (outcome) {
      case Outcome::kNewVersion:
        QCOMPARE(prompts.questions[0].title, QString("New Update"));
        QCOMPARE(prompts.questions[0].text, QString("A new version of Zelmorith is available! "
                                                    "Are you ready to download it right now?"));
        QVERIFY(prompts.questions[0].question_icon);
        break;
      case Outcome::kNoUpdate:
        QCOMPARE(prompts.informations[0].title, QString("No Update"));
        QCOMPARE(prompts.informations[0].text,
                 QString("There is no update of Zelmorith yet. You're using the most recent "
                         "version."));
        break;
      case Outcome::kConnectionProblem:
        QCOMPARE(prompts.errors[0].title, QString("Error"));
        QCOMPARE(prompts.errors[0].text, QString("Internet connection problems!"));
        break;
      case Outcome::kNoneOrSeveral:
        break;
    }
    QCOMPARE(prompts.opened_documents, opened);
  }

  void withoutAServerTheConnectionFails() {
    // Listening and then closing leaves a port that was just free, so the connection attempt is
    // refused.
    QTcpServer gone;
    QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
    const quint16 port = gone.serverPort();
    gone.close();
    // This overrides the server address for this test only; init sets it back before the next one.
    qputenv(kUpdateServerVariable, "127.0.0.1:" + QByteArray::number(port));
    ScriptedPrompts prompts;

    CheckForUpdates(nullptr, prompts);

    QCOMPARE(OutcomeShown(prompts), Outcome::kConnectionProblem);
  }

  // The server takes the request and then sends nothing more, or half an answer, without
  // closing: ten seconds after the start the check has failed, and the event loop has gone on
  // all the while.
  void aServerThatStopsAnsweringEndsTheCheckInTenSeconds_data() {
    QTest::addColumn<QByteArray>("begun");
    QTest::newRow("silent") << QByteArray();
    QTest::newRow("half an answer") << QByteArray("HTTP/1.0 200 OK\r\n\r\n27");
  }
  void aServerThatStopsAnsweringEndsTheCheckInTenSeconds() {
    QFETCH(QByteArray, begun);
    QTcpServer stalling;
    QVERIFY(stalling.listen(QHostAddress::LocalHost, 0));
    // The stalling server writes `begun` on each read and never closes, so only the check's own
    // time limit can end the exchange.
    QObject::connect(&stalling, &QTcpServer::newConnection, &stalling, [&] {
      while (QTcpSocket* socket = stalling.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [socket, begun] { socket->write(begun); });
      }
    });
    qputenv(kUpdateServerVariable, "127.0.0.1:" + QByteArray::number(stalling.serverPort()));
    // Over ten seconds a 100 ms timer would fire about 100 times. Needing at least 80 shows the
    // event loop kept running while the check waited.
    int ticks = 0;
    QTimer painting;
    QObject::connect(&painting, &QTimer::timeout, [&ticks] { ++ticks; });
    painting.start(100);
    ScriptedPrompts prompts;
    QElapsedTimer clock;
    clock.start();

    CheckForUpdates(nullptr, prompts);

    const qint64 took = clock.elapsed();
    // The bounds of 9.5 to 11.5 seconds leave room around the ten-second limit for timer and
    // scheduling slack.
    QVERIFY2(took >= 9500 && took < 11500, qPrintable(QString::number(took)));
    QVERIFY2(ticks >= 80, qPrintable(QString::number(ticks)));
    QCOMPARE(OutcomeShown(prompts), Outcome::kConnectionProblem);
  }

  // Range codes: 0 is daily, 1 weekly, 2 monthly, 3 every 3 months, 4 every 6 months and 5 never.
  // The unknown codes 9 and -1 behave as monthly, asking after 31 days but not after 29.
  void theAutomaticCheckWaitsForItsInterval_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("days_since_check");
    QTest::addColumn<bool>("asks");
    QTest::newRow("every day, 2 days") << 0 << 2 << true;
    QTest::newRow("every week, 8 days") << 1 << 8 << true;
    QTest::newRow("every week, 6 days") << 1 << 6 << false;
    QTest::newRow("every month, 31 days") << 2 << 31 << true;
    QTest::newRow("every month, 29 days") << 2 << 29 << false;
    QTest::newRow("every 3 months, 91 days") << 3 << 91 << true;
    QTest::newRow("every 6 months, 179 days") << 4 << 179 << false;
    QTest::newRow("never, 10 years") << 5 << 3650 << false;
    QTest::newRow("unknown code, 31 days") << 9 << 31 << true;
    QTest::newRow("unknown code, 29 days") << 9 << 29 << false;
    QTest::newRow("negative code, 31 days") << -1 << 31 << true;
  }
  void theAutomaticCheckWaitsForItsInterval() {
    QFETCH(int, range);
    QFETCH(int, days_since_check);
    QFETCH(bool, asks);
    ScriptedPrompts prompts;  // answers No
    ConversionSettings settings;
    settings.update_range = range;
    settings.update_date = LocalNowSeconds() - days_since_check * kDay;
    // The last check and the current time are saved so the test can tell whether the check moved
    // update_date.
    const int64_t last_check = settings.update_date;
    const int64_t before = LocalNowSeconds();

    AutoCheckForUpdates(nullptr, settings, prompts);

    QCOMPARE(prompts.questions.size(), size_t{asks ? 1u : 0u});
    if (asks) {
      QCOMPARE(prompts.questions[0].title, QString("Check for Updates"));
      QCOMPARE(prompts.questions[0].text, QString("Do you want to check for updates?"));
      QVERIFY(prompts.questions[0].question_icon);
      // Answered No, and still the next offer waits a whole interval.
      QVERIFY(settings.update_date >= before);
      // The first call set update_date to now, so the interval starts over, and a second call at
      // once asks nothing; the count stays at 1.
      AutoCheckForUpdates(nullptr, settings, prompts);
      QCOMPARE(prompts.questions.size(), size_t{1});
    } else {
      // Without an offer, the date of the last check is left as it was.
      QCOMPARE(settings.update_date, last_check);
    }
    // The automatic check reaches the server only after a Yes, and none was given here.
    QVERIFY(server_.request.isEmpty());
    QVERIFY(prompts.informations.empty() && prompts.errors.empty());
  }

  // Yes sends the request; the default "270" answer gives No Update, and the date moves to now.
  void answeringYesRunsTheCheck() {
    ScriptedPrompts prompts;
    prompts.answers = {true};
    ConversionSettings settings;
    settings.update_range = 1;
    settings.update_date = LocalNowSeconds() - 8 * kDay;
    const int64_t before = LocalNowSeconds();

    AutoCheckForUpdates(nullptr, settings, prompts);

    QCOMPARE(prompts.questions.size(), size_t{1});
    QVERIFY(!server_.request.isEmpty());
    QCOMPARE(prompts.informations.size(), size_t{1});
    QVERIFY(settings.update_date >= before);
  }

  // Screenshot mode suppresses the offer even when a week has passed.
  void theMainWindowOffersACheckOnceShown_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("screenshot_mode");
    QTest::addColumn<bool>("asks");
    QTest::newRow("week passed") << 1 << false << true;
    QTest::newRow("never") << 5 << false << false;
    QTest::newRow("screenshot mode") << 1 << true << false;
  }
  void theMainWindowOffersACheckOnceShown() {
    QFETCH(int, range);
    QFETCH(bool, screenshot_mode);
    QFETCH(bool, asks);
    Desk desk(range, 8, screenshot_mode);
    desk.Settle();
    QCOMPARE(desk.prompts.questions.size(), size_t{asks ? 1u : 0u});
    if (asks)
      QCOMPARE(desk.prompts.questions[0].text, QString("Do you want to check for updates?"));
  }

  void theMenuCommandChecksAlsoWhenAutomaticChecksAreOff() {
    // With checks set to never, the automatic offer cannot come, so the one question here comes
    // from the menu command.
    Desk desk(5, 3650);
    desk.Settle();
    // "271" leads to the new-version question, and the scripted Yes opens the product page.
    server_.answer = HttpAnswer("271");
    desk.prompts.answers = {true};

    desk.window->RunCommand(kCommandUpdates);

    QVERIFY(server_.request.startsWith("GET /files/tavrosine.dat HTTP/1.0\r\n"));
    QCOMPARE(desk.prompts.questions.size(), size_t{1});
    QCOMPARE(desk.prompts.questions[0].title, QString("New Update"));
    QCOMPARE(desk.prompts.opened_documents, QStringList{kProductPage});
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::UpdateCheckTest)
#include "update_check_qtest.moc"
