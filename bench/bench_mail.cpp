// The mail class: base64 of attachment data, and a message with a 20 MiB
// attachment sent over loopback to a minimal SMTP sink, with the growth of
// resident memory while it goes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <thread>

#include "bench_run.h"
#include "bench_memory.h"
#include "mail/clssendmail.h"
#include "mail/mail_encoding.h"

namespace {

// Answers every command and takes the data up to its closing ".", over and
// over, on its own thread.
class Sink {
 public:
  // Blocks until the thread has published its port, so port is already set when the constructor
  // returns and a client can connect at once.
  Sink() {
    std::promise<quint16> pronto;
    std::future<quint16> porta = pronto.get_future();
    thread_ = std::thread([this, &pronto] { run(pronto); });
    port = porta.get();
  }
  // Raises the flag before joining; the thread's waits time out after 100 ms, so it gets back to
  // checking the flag even with no client.
  ~Sink() {
    stop_ = true;
    thread_.join();
  }
  quint16 port = 0;

 private:
  void run(std::promise<quint16>& pronto) {
    // The server is created inside the thread that uses it, as Qt ties sockets to their thread;
    // the blocking waitFor calls stand in for an event loop.
    QTcpServer server;
    // Port 0 lets the system pick a free port, which is then read back and handed to the
    // constructor.
    server.listen(QHostAddress::LocalHost, 0);
    pronto.set_value(server.serverPort());
    while (!stop_) {
      if (!server.waitForNewConnection(100)) continue;
      std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
      s->write("220 sink\r\n");
      s->flush();
      bool data = false;
      QByteArray tail;
      while (s->state() == QAbstractSocket::ConnectedState && !stop_) {
        if (!s->canReadLine() && !s->waitForReadyRead(100)) continue;
        if (data) {
          const QByteArray chunk = s->readAll();
          // Keeps the last five bytes across reads, so a split terminator is still found: "\r\n."
          // at the end of one chunk and "\r\n" in the next join into "\r\n.\r\n". The body itself
          // is discarded.
          tail = (tail + chunk).right(5);
          if (tail == "\r\n.\r\n") {
            data = false;
            tail.clear();
            s->write("250 queued\r\n");
            s->flush();
          }
          continue;
        }
        while (s->canReadLine()) {
          const QByteArray line = s->readLine().trimmed().toUpper();
          if (line == "DATA") {
            s->write("354 go on\r\n");
            data = true;
            // Seeds the line break that ended the DATA command, so an empty body, sent as just
            // ".\r\n", also completes the five-byte terminator.
            tail = "\r\n";
          } else if (line == "QUIT") {
            s->write("221 bye\r\n");
            s->flush();
            s->disconnectFromHost();
          } else {
            // Any other command gets a plain 250, EHLO included, so no extensions such as STARTTLS
            // or AUTH are offered.
            s->write("250 ok\r\n");
          }
          s->flush();
          // Stops reading lines once DATA is accepted; whatever is still buffered belongs to the
          // body and must go to the branch above.
          if (data) break;
        }
      }
    }
  }
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

void BM_codificabase64(benchmark::State& state) {
  QByteArray block(11400 * 92, Qt::Uninitialized);  // about 1 MiB, in whole blocks
  // 131 is odd, so the pattern (0, 131, 6, ...) runs through all 256 byte values before repeating.
  for (qsizetype i = 0; i < block.size(); ++i) block[i] = char(i * 131 % 256);
  for (auto _ : state) benchmark::DoNotOptimize(mail::codificabase64(block));
  state.SetBytesProcessed(state.iterations() * block.size());
}
BENCHMARK(BM_codificabase64)->Unit(benchmark::kMillisecond);

void BM_anexode20MiB(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("grande.bin"));
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray mb(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < mb.size(); ++i) mb[i] = char(i * 7 % 251);
    for (int i = 0; i < 20; ++i) f.write(mb);
  }
  Sink sink;
  double crescimento = 0;
  bool enviado = true;
  for (auto _ : state) {
    mail::clsSendMail m;
    // A single failure in any iteration leaves the flag false, and it is checked after the loop.
    QObject::connect(&m, &mail::clsSendMail::SendFailed, [&](const QString&) { enviado = false; });
    m.setShowSuccess(false);
    m.setSMTPHostValidation(0);
    m.setSMTPHost(QStringLiteral("127.0.0.1"));
    m.setSMTPPort(sink.port);
    m.setFrom(QStringLiteral("relatorios@empresa.com.br"));
    m.setRecipient(QStringLiteral("gerente@empresa.com.br"));
    m.setMessage(QStringLiteral("Segue o arquivo."));
    m.setAttachment(path);
    // Reset and baseline come after the set-up and right before Send, so the difference belongs to
    // the sending; the largest of the three iterations is kept.
    benchsupport::zerapico();
    const double antes = benchsupport::picoMB();
    m.Send();
    crescimento = std::max(crescimento, benchsupport::picoMB() - antes);
  }
  state.counters["MB a mais"] = crescimento;
  if (!enviado) state.SkipWithError("the message was not sent");
}
BENCHMARK(BM_anexode20MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
