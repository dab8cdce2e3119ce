// "&Separar": one commission separation of the salesman and period typed,
// by the way the type options choose.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "sales/comisorc/comisorc.h"
#include "sales/commission_separation_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace sales {

namespace {

// Paid entries of notes that earn nothing stay (their payment is final):
// the user is told which.
void avisapagasmantidas(const QStringList& pagas) {
  // An empty list shows no message, so both callers pass on what they got unchecked: the clean-up
  // in Command1_Click and separapornotas.
  if (pagas.isEmpty()) return;
  common::exibemensagem(QStringLiteral("Estas comissões já pagas são de notas canceladas ou retidas, que não dão comissão, e não "
                                       "foram excluídas da separação: %1. Estorne o pagamento delas para excluí-las.")
                            .arg(pagas.join(QStringLiteral(", "))),
                        48, common::shared().titulomsg);
}

}  // namespace

namespace {

// The hourglass for the run; every end of it gives the default pointer back.
struct Ampulheta {
  Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { security::ponteiropadrao(); }
  // A copy would run the destructor a second time and give the pointer back twice.
  Ampulheta(const Ampulheta&) = delete;
  Ampulheta& operator=(const Ampulheta&) = delete;
};

// The note mode the separation sets per receivable is the note form's:
// it gets its value back however the run ends.
struct GuardaTiponota {
  // Read when the guard is built, so the guard must exist before a separation is handed
  // shared().tiponota.
  qint16 antes = common::shared().tiponota;
  ~GuardaTiponota() { common::shared().tiponota = antes; }
};

bool ehdata(const QString& texto) { return common::readDayMonthYear(texto).has_value(); }

}  // namespace

// linha is whatever number the caller passes. Number and description are joined without a space:
// (3740, 0, "falha") reads "erro 0falha  na linha 3740".
void comisorc::exibeerro(int linha, int numero, const QString& descricao) {
  ui::dialogs().msgBox(QStringLiteral("erro %1%2  na linha %3").arg(numero).arg(descricao).arg(linha),
                       ui::vbExclamation | ui::vbOKOnly, QStringLiteral("errsep"));
}

// Here the description comes before the number. Showing an error this way raises no failure flag,
// unlike the function relatoseparacao builds.
void comisorc::exibeerronota(int linha, const platform::NumberedError& e) {
  ui::dialogs().msgBox(QStringLiteral("Erro %1 %2 na linha %3").arg(e.description()).arg(e.number()).arg(linha),
                       ui::vbExclamation | ui::vbOKOnly, QStringLiteral("pornta:"));
}

// Rights, dates and salesman are checked before anything is locked or cleaned; then come the lock,
// the clean-up and the way chosen. The two guards are declared before the lock, so a return
// further down releases the lock first, then restores tiponota and the pointer.
void comisorc::Command1_Click() {
  common::Shared& sh = common::shared();
  const common::IssuingCompany& e = common::empresa();
  // It rewrites the entries of every salesman.
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  Ampulheta ampulheta;
  GuardaTiponota tiponota;

  // Boxes and shared dates must end up equal. If either box holds no readable date, both are
  // filled from the shared dates after pegaperiodo; otherwise the shared dates take the boxes'
  // text. A false from pegaperiodo ends the run before the lock.
  if (!ehdata(T[1]->text()) || !ehdata(T[2]->text())) {
    if (!common::pegaperiodo()) return;
    T[1]->setText(sh.datainicial);
    T[2]->setText(sh.datafinal);
  } else {
    sh.datainicial = T[1]->text();
    sh.datafinal = T[2]->text();
  }
  if (T[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Falta o Número do Vendedor!"));
    return;
  }

  Separacao s;
  s.vendedor = T[0]->text();
  // Both dereferences count on the boxes holding readable dates by this point.
  s.inicio = common::readDayMonthYear(T[1]->text())->date();
  s.fim = common::readDayMonthYear(T[2]->text())->date();
  // With a single company the condition stays empty and narrows nothing.
  s.filtrocnpj = e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};

  // The mestre copy and the staging tables carry no station: one station
  // separates at a time, from the clean-up to the grid's load.
  std::optional<db::StagingLock> trava;
  try {
    trava.emplace(common::bnc().database());
  } catch (const std::exception& x) {
    exibeerro(230, 0, QString::fromUtf8(x.what()));
    return;
  }
  // A failed clean-up is shown but does not stop the run, whereas a failed lock does.
  try {
    avisapagasmantidas(limpareter(common::bnc()));
  } catch (const std::exception& x) {
    exibeerro(230, 0, QString::fromUtf8(x.what()));
  }

  if (opr[0]->isChecked() || opr[2]->isChecked()) {
    // A way that found nothing or failed ends the run; a failed one leaves
    // nothing to pay.
    const FimSeparacao fim = opr[0]->isChecked() ? separaporminimo(s) : separaporcotacao(s);
    // Vazio and Falhou both leave here, so neither reaches the total or the unpaid entries below.
    // trava's destructor releases the lock.
    if (fim == FimSeparacao::Falhou) m->setText(QStringLiteral("0"));
    if (fim != FimSeparacao::Pronto) return;
  } else if (opr[1]->isChecked()) {
    const FimSeparacao fim = separapornotas(s);
    // separapornotas has already loaded its rows and total, so the lock can go before the message
    // boxes, which would otherwise keep other stations waiting while open.
    trava.reset();
    if (fim == FimSeparacao::Vazio)
      ui::dialogs().msgBox(QStringLiteral("Não Há Comissões Neste Período!"), ui::vbExclamation | ui::vbOKOnly,
                           common::shared().titulomsg);
    else if (fim == FimSeparacao::Pronto)
      common::exibemensagem(QStringLiteral("Pronto!!"));
    return;
  }

  // The result of the ways that end here: their total and the salesman's
  // unpaid entries of the period.
  if (dados.isOpen() && dados.count() > 0) {
    // By quotation (opr[2]) only positive commissions count; by minimum (opr[0]) negative results
    // are summed too. Rows of 10, -4 and 6 give 16 in the first case and 12 in the second.
    db::Money soma;
    const QString coluna = opr[2]->isChecked() ? QStringLiteral("VALOR DA COMISSÃO") : QStringLiteral("RESULTADO");
    for (dados.moveFirst(); !dados.eof() && (opr[0]->isChecked() || opr[2]->isChecked()); dados.moveNext()) {
      const db::Money v = db::toMoney(dados.value(coluna));
      if (opr[2]->isChecked() ? v > db::Money() : v != db::Money()) soma = soma + v;
    }
    // The grid and the report read the rows from the first one on.
    dados.moveFirst();
    m->setText(soma.format());
  }
  // Still under the lock. If this fails, the total stays on screen but the closing "Pronto!!" is
  // not shown.
  try {
    abrependentes(data3, common::bnc(), s);
  } catch (const std::exception& x) {
    exibeerro(3740, 0, QString::fromUtf8(x.what()));
    return;
  }
  trava.reset();
  common::exibemensagem(QStringLiteral("Pronto!!"));
}

// The returned function holds falhou by reference, so the caller's flag must outlive it; both
// callers keep the two as locals of the same method. Each error reported raises the flag and shows
// a message.
RelatoSeparacao comisorc::relatoseparacao(bool& falhou) {
  return [this, &falhou](int linha, const platform::NumberedError& x) {
    falhou = true;
    exibeerro(linha, x.number(), x.description());
  };
}

// The grid is refreshed before the rows are counted, so it follows dados even when there are none.
// Emptiness is tested before ok: a failed run without rows ends as Vazio, not Falhou.
comisorc::FimSeparacao comisorc::fimestagiado(bool ok, const QString& vazio) {
  mostragrade();
  if (!dados.isOpen() || dados.count() == 0) {
    common::exibemensagem(vazio);
    return FimSeparacao::Vazio;
  }
  return ok ? FimSeparacao::Pronto : FimSeparacao::Falhou;
}

comisorc::FimSeparacao comisorc::separaporminimo(const Separacao& s) {
  bool falhou = false;
  const RelatoSeparacao relato = relatoseparacao(falhou);
  // The sales:: prefix is needed, as the member of the same name hides the free function. The rows
  // are opened even after a failure, so the grid can show what was staged.
  const bool ok = sales::separaporminimo(s, relato);
  try {
    abreminimos(dados);
  } catch (const std::exception& x) {
    relato(830, platform::NumberedError(5, QString::fromUtf8(x.what())));
  }
  // ok covers the separation itself; falhou also catches an error in opening its rows.
  const FimSeparacao fim = fimestagiado(ok && !falhou, QStringLiteral("Não Há Comissões Neste Período!"));
  if (fim == FimSeparacao::Pronto) common::exibemensagem(QStringLiteral("Pronto"));
  return fim;
}

comisorc::FimSeparacao comisorc::separaporcotacao(const Separacao& s) {
  bool falhou = false;
  const RelatoSeparacao relato = relatoseparacao(falhou);
  // Read once, because the separation and the opening of its rows must use the same choice.
  const bool cruzar = Check1->isChecked();
  const bool ok = sales::separaporcotacao(s, cruzar, relato);
  try {
    abrecotacao(dados, cruzar);
  } catch (const std::exception& x) {
    relato(3490, platform::NumberedError(5, QString::fromUtf8(x.what())));
  }
  return fimestagiado(ok && !falhou, QStringLiteral("Não Há Comissões Neste Período Para o Vendedor Especificado!"));
}

// Checks what was typed without locking or changing anything. On nullopt the user has already seen
// the message, so the caller just returns. The salesman is tested trimmed but kept as typed, and
// filtrocnpj is left at its default.
std::optional<Separacao> comisorc::separacaodigitada(const QString& semvendedor) {
  if (T[0]->text().trimmed().isEmpty()) {
    common::exibemensagem(semvendedor);
    return std::nullopt;
  }
  const auto inicio = common::readDayMonthYear(T[1]->text());
  const auto fim = common::readDayMonthYear(T[2]->text());
  if (!inicio || !fim) {
    common::exibemensagem(QStringLiteral("Data Inválida!"));
    return std::nullopt;
  }
  Separacao s;
  s.vendedor = T[0]->text();
  s.inicio = inicio->date();
  s.fim = fim->date();
  return s;
}

comisorc::FimSeparacao comisorc::separapornotas(const Separacao& s) {
  bool falhou = false;
  const RelatoSeparacao relato = [&](int linha, const platform::NumberedError& x) {
    falhou = true;
    exibeerro(linha, x.number(), x.description());
  };
  DataGrid1->setVisible(true);
  if (!Check4->isChecked()) Check9->setChecked(true);
  AmbienteSeparacao a{db::sharedRecordSet(QStringLiteral("rsnotas")), db::sharedRecordSet(QStringLiteral("rsvendedor")),
                      db::sharedRecordSet(QStringLiteral("rsgeral2")), common::shared().tiponota, trabalho_};
  const bool porpagamento = Check5->isChecked();
  // Errors sent through relatonota are shown without setting falhou; only r.falhou can then mark
  // the run as failed.
  const RelatoSeparacao relatonota = [this](int linha, const platform::NumberedError& x) { exibeerronota(linha, x); };
  const ResultadoSeparacao r = porpagamento ? separaporpagamento(common::bnc(), common::bnc1(), s, a, relato)
                                            : separaporemissao(common::bnc(), common::bnc1(), s, a, relato, relatonota);
  avisapagasmantidas(r.pagasmantidas);
  // Closing dados keeps an earlier run's rows out of the grid. By emission an empty result does
  // not stop here: it goes on to open its rows.
  if (porpagamento && r.vazio) {
    dados.close();
    mostragrade();
    return FimSeparacao::Vazio;
  }
  try {
    abreresultado(dados, common::bnc1(), s, porpagamento);
  } catch (const std::exception& x) {
    relato(porpagamento ? 2980 : 2220, platform::NumberedError(5, QString::fromUtf8(x.what())));
  }
  mostragrade();
  DataGrid1->raise();
  m->setText(r.total.format());
  // Either source is enough for Falhou: an error reported through relato or the flag the
  // separation returns. The total has been shown by then in both cases.
  return falhou || r.falhou ? FimSeparacao::Falhou : FimSeparacao::Pronto;
}

}  // namespace sales
