#include "core/spash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/startup_windows.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"

namespace core {

spash::spash() : ui::FormBase(QStringLiteral("spash")) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("background: white;"));
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Aguarde Carregando......"), this);
  Label1->setStyleSheet(QStringLiteral("color: red; font-size: 24pt;"));
  Label1->setAlignment(Qt::AlignCenter);
  layout->addWidget(Label1);
  andamento = new QLabel(this);
  andamento->setObjectName(QStringLiteral("andamento"));
  andamento->setAlignment(Qt::AlignCenter);
  andamento->setWordWrap(true);
  andamento->hide();
  layout->addWidget(andamento);
  barra = new QProgressBar(this);
  barra->setObjectName(QStringLiteral("barra"));
  barra->setTextVisible(false);
  barra->hide();
  layout->addWidget(barra);
  setFixedSize(520, 200);
  centre(*this);
}

void spash::mostraandamento(const QString& oque, qint64 feito, qint64 total) {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  andamento->setText(total > 0 ? QStringLiteral("Atualizando o banco de dados: %1\n%2 de %3")
                                     .arg(oque, br.toString(std::min(feito, total)), br.toString(total))
                               : QStringLiteral("Atualizando o banco de dados: %1").arg(oque));
  andamento->show();
  barra->setVisible(total > 0);
  if (total > 0) {
    // The bar counts in thousandths, whatever the totals.
    barra->setRange(0, 1000);
    barra->setValue(int(std::min(feito, total) * 1000 / total));
  }
}

namespace {

constexpr qint64 IntervaloMs = 100;

}  // namespace

AndamentoNaAbertura::AndamentoNaAbertura() {
  antes_ = db::setProgressHandler(
      [ultimo = qint64(-1), ultimaobra = QString()](const QString& oque, qint64 feito, qint64 total) mutable {
        const qint64 agora = ui::clock().msecs();
        const bool fim = total > 0 && feito >= total;
        if (oque == ultimaobra && !fim && ultimo >= 0 && agora - ultimo < IntervaloMs) return;
        auto* s = qobject_cast<spash*>(ui::forms().loaded(QStringLiteral("spash")));
        if (!s) return;
        ultimo = agora;
        ultimaobra = oque;
        s->mostraandamento(oque, feito, total);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
}

AndamentoNaAbertura::~AndamentoNaAbertura() { db::setProgressHandler(std::move(antes_)); }

}  // namespace core
