// "Ok" of the Anexo P: the mapping saved, then the period's figures into
// the boxes, the lists and CORPO ANEXO P.

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/masked_edit.h"
#include "security/form_frame.h"
#include "workshop/anexop/anexop.h"
#include "workshop/anexo_p_record.h"

namespace workshop {

namespace {

// These are the M slots that a run of "Ok" fills. A figure added to CommandXPFree3_Click needs its
// slot here too, or limpafiguras would leave its old value for the export.
const int kFiguras[] = {0, 1, 2, 3, 4, 9, 10, 11, 17, 45, 46};

QString quantidade(double valor) {
  QLocale l(QLocale::Portuguese, QLocale::Brazil);
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(valor, 'f', QLocale::FloatingPointShortest);
}

void aplica(db::DataControl* d, const FonteAnexoP& f) {
  d->setRecordSource(f.sql, f.params);
  d->refresh();
}

}  // namespace

// The boxes are emptied first, outside resumeNext, so a list that fails to refresh can't keep a
// figure alive. With M(0) empty, temselos makes the export refuse until an "Ok" succeeds.
void AnexoP::limpafiguras() {
  for (int i : kFiguras) M[i]->setText(QString());
  t[11]->clear();
  t[12]->clear();
  // The period ends a day before it starts, so no date can fall within it.
  const PeriodoAnexoP nenhum{QDate(1900, 1, 1), QDate(1899, 12, 31)};
  const FonteAnexoP compras = fontecomprasvazia();
  // The lists keep what they showed; the boxes are empty all the same.
  ui::resumeNext([&] {
    aplica(selos, fonteselosinutilizados(nenhum));
    aplica(Adodc1, fontecomprasselos(nenhum));
    aplica(data1, fonteordens(nenhum));
    for (db::DataControl* d : {pqs, pqsabc, co2, espuma, nitro}) aplica(d, compras);
    for (db::DataControl* d : {pqs1, pqsabc1, espuma1, agua, ampolas, nitro2, co21}) aplica(d, fontecorpo({QString()}));
  });
}

// The order matters: the mapping is saved first, AJUSTAANDAMENTO runs before the figures are read,
// and CORPO ANEXO P is filled before the lists that read it. The export later takes its data from
// these boxes and recordsets.
void AnexoP::CommandXPFree3_Click() {
  const QString titulo = common::shared().titulomsg;
  PeriodoAnexoP periodo;
  const FalhaPeriodo falha = confereperiodo(t[0]->text(), t[1]->text(), periodo);
  if (falha != FalhaPeriodo::Nenhuma) {
    common::exibemensagem(mensagemperiodo(falha), 48, titulo);
    // Inicial clears only t(0) and Final only t(1); any other failure clears both and puts the
    // focus on t(0).
    if (falha != FalhaPeriodo::Inicial) t[1]->clear();
    if (falha != FalhaPeriodo::Final) t[0]->clear();
    (falha == FalhaPeriodo::Final ? t[1] : t[0])->setFocus();
    security::ponteiropadrao();
    return;
  }

  TiposAnexoP tipos;
  MapeamentoAnexoP mapeamento;
  for (int i = 0; i < ColunasCodigo; ++i) {
    const QString codigo = t[kMapeamento[i]]->text();
    // A null code shows as "."; left so, it stays as stored.
    const std::optional<QVariant> lido =
        mapeamento_ ? mapeamento_->value(QString::fromLatin1(kColunasMapeamento[size_t(i)])) : std::nullopt;
    // Skipping leaves this entry of valores unset. A "." over a stored code, or with no row
    // loaded, is passed on as typed.
    if (codigo == QLatin1String(".") && lido && db::isNull(*lido)) continue;
    mapeamento.valores[size_t(i)] = codigo;
  }
  for (int i = 0; i < ColunasTipo; ++i) {
    tipos[size_t(i)] = Label5[i]->text();
    // The types follow the codes, so type 3 goes to ColunasCodigo + 3. The captions are data: the
    // same texts select the maintenances and the rows of the lists below.
    mapeamento.valores[size_t(ColunasCodigo + i)] = tipos[size_t(i)];
  }

  // Set before each stage and shown as "linha" in the error message: a failure in calculaselos
  // reports 4.
  int passo = 2;
  try {
    // The cursor and the lock end with the try block, so neither is held while a message below
    // waits for the user.
    ui::WaitCursor espera;
    // One station at a time, from the mapping to the lists shown.
    std::optional<db::StagingLock> trava(std::in_place, common::bnc5().database());
    // The mapping loaded here takes only what its user changed.
    if (!common::gravaperguntando(
            mapeamento_,
            [&](const std::optional<db::LoadedRow>& lido) {
              if (!trava) trava.emplace(common::bnc5().database());  // held again for a save after the question
              db::LoadedRow agora;
              std::optional<db::RowClaim> conflito = gravamapeamento(common::bnc5(), mapeamento, lido, &agora);
              if (conflito)
                trava.reset();  // no station waits on the question
              else
                mapeamento_ = agora;
              return conflito;
            },
            [&] { mostramapeamento(); }))
      return;

    passo = 3;
    // A false result ends the run with the figures emptied and no message from here.
    if (!common::executaprocedure(common::chave::BNC4, QStringLiteral("AJUSTAANDAMENTO"),
                                  {QVariant(t[0]->text()), QVariant(t[1]->text())})) {
      limpafiguras();
      return;
    }

    passo = 4;
    const SelosAnexoP s = calculaselos(common::bnc4(), common::bnc6(), periodo);
    // Plain digits, which temselos reads back at export; a count of 0 blocks the export.
    M[0]->setText(QString::number(s.usados));
    M[1]->setText(QString::number(s.inutilizados));
    t[11]->setText(s.inicial);
    t[12]->setText(s.final);
    aplica(selos, fonteselosinutilizados(periodo));
    aplica(Adodc1, fontecomprasselos(periodo));

    passo = 5;
    // The codes are read from the boxes as they stand now, not from the copy in mapeamento.
    aplica(pqs, fontecomprasagente(periodo, t[15]->text(), true));
    aplica(pqsabc, fontecomprasagente(periodo, t[32]->text(), true));
    aplica(espuma, fontecomprasagente(periodo, t[68]->text(), false));
    aplica(nitro, fontecomprasagente(periodo, t[77]->text(), false));
    aplica(co2, fontecomprasagente(periodo, t[41]->text(), true));

    passo = 6;
    aplica(data1, fonteordens(periodo));

    passo = 8;
    const ManutencoesAnexoP m = calculamanutencoes(common::bnc4(), periodo, tipos);
    // Must precede the lists of step 12, since fontecorpo reads these rows back by type.
    gravacorpo(common::bnc5(), m.linhas);

    passo = 10;
    M[2]->setText(quantidade(m.agentes.reaproveitadobc));
    M[3]->setText(quantidade(m.agentes.consumidobc));
    M[4]->setText(quantidade(m.agentes.consumidobc));
    M[9]->setText(quantidade(m.agentes.reaproveitadoabc));
    M[10]->setText(quantidade(m.agentes.consumidoabc));
    M[11]->setText(quantidade(m.agentes.consumidoabc));
    M[17]->setText(quantidade(m.agentes.consumidoco2));
    M[45]->setText(quantidade(m.agentes.consumidon2));
    M[46]->setText(quantidade(m.agentes.consumidon2));

    passo = 12;
    const auto dos = [&](std::initializer_list<int> l) {
      QStringList r;
      for (int i : l) r << tipos[size_t(i)];
      return r;
    };
    // Between them these seven lists take each type slot from 0 to 9 once.
    aplica(pqs1, fontecorpo(dos({0, 1})));
    aplica(pqsabc1, fontecorpo(dos({2})));
    aplica(espuma1, fontecorpo(dos({7, 8})));
    aplica(agua, fontecorpo(dos({5, 6})));
    aplica(ampolas, fontecorpo(dos({4})));
    aplica(nitro2, fontecorpo(dos({9})));
    aplica(co21, fontecorpo(dos({3})));
  } catch (const std::exception& e) {
    // No figure of a run that failed is left to be exported.
    limpafiguras();
    // An exception without a number shows 0 and its what() text.
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro: %1 - %2 na linha %3")
                             .arg(n ? n->number() : 0)
                             .arg(n ? n->description() : QString::fromLocal8Bit(e.what()))
                             .arg(passo),
                         ui::vbExclamation, titulo);
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto!!"), 48, titulo);
  SSTab1->setCurrentIndex(0);
}

}  // namespace workshop
