// "Exportar para Excel" of the Anexo P: the figures of the last "Ok", as
// the form shows them, written into a copy of the annex template named
// after the period; the panel of annex files then shows it selected.

#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/staging_lock.h"
#include "platform/office/excel.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "workshop/anexop/anexop.h"
#include "workshop/anexo_p_record.h"

namespace workshop {

namespace {

// The seals used, as M(0) shows them: none when empty, no number or zero.
bool temselos(const QString& texto) {
  bool ok = false;
  const double n = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
  return ok && n != 0;
}

const db::RecordSet* linhas(db::DataControl* d) {
  db::RecordSet& rs = d->recordset();
  return rs.isOpen() && rs.count() > 0 ? &rs : nullptr;
}

}  // namespace

void AnexoP::CommandXPFree2_Click() {
  const QString titulo = common::shared().titulomsg;
  ui::WaitCursor espera;
  const QString modelo = modeloanexo();
  if (modelo.isEmpty()) {
    common::exibemensagem(QStringLiteral("Impossivel Exportar o Arquivo Original Não Esta na Pasta!!"), 48, titulo);
    return;
  }
  if (!temselos(M[0]->text())) {
    common::exibemensagem(QStringLiteral("Não Existem selos usados no Período para Gerar este arquivo!!"), 48, titulo);
    return;
  }
  // The file is named after the period as it stands on the form now.
  PeriodoAnexoP periodo;
  if (const FalhaPeriodo falha = confereperiodo(t[0]->text(), t[1]->text(), periodo); falha != FalhaPeriodo::Nenhuma) {
    common::exibemensagem(mensagemperiodo(falha), 48, titulo);
    return;
  }
  const QString pasta = pastaanexos();
  if (!common::criapasta(pasta) || !QFileInfo(pasta).isDir()) {
    ui::dialogs().msgBox(QStringLiteral("Erro ao Copiar o Arquivo de Origem impossivel continuar!!"), ui::vbExclamation, titulo);
    return;
  }
  if (t[11]->text().isEmpty()) t[11]->setText(QStringLiteral("0"));
  if (t[12]->text().isEmpty()) t[12]->setText(QStringLiteral("0"));

  const common::IssuingCompany& empresa = common::empresa();
  DadosAnexoP d;
  d.empresa = empresa.nomeempresa;
  d.cnpj = empresa.cnpjpadrao;
  d.hoje = ui::clock().today();
  d.periodo = periodo;
  d.usados = M[0]->text();
  d.inutilizados = M[1]->text();
  d.seloinicial = t[11]->text();
  d.selofinal = t[12]->text();
  d.reaproveitadobc = M[2]->text();
  d.consumidobc = M[3]->text();
  d.descartebc = M[4]->text();
  d.reaproveitadoabc = M[9]->text();
  d.consumidoabc = M[10]->text();
  d.descarteabc = M[11]->text();
  d.consumidoco2 = M[17]->text();
  d.consumidon2 = M[45]->text();
  d.totaln2 = M[46]->text();
  d.numeroos = Option1->isChecked();
  QString arquivo;
  try {
    // The lists read CORPO ANEXO P, which another station's "Ok" refills.
    db::StagingLock trava(common::bnc5().database());
    d.lotes = linhas(Adodc1);
    d.danificados = linhas(selos);
    d.ordens = linhas(data1);
    d.pqs1 = linhas(pqs1);
    d.pqs = linhas(pqs);
    d.pqsabc1 = linhas(pqsabc1);
    d.pqsabc = linhas(pqsabc);
    d.co21 = linhas(co21);
    d.ampolas = linhas(ampolas);
    d.co2 = linhas(co2);
    d.agua = linhas(agua);
    d.espuma1 = linhas(espuma1);
    d.espuma = linhas(espuma);
    d.nitro2 = linhas(nitro2);
    d.nitro = linhas(nitro);
    arquivo = gravaanexop(modelo, pasta, d);
  } catch (const office::PlanilhaErro& e) {
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro: %1 - %2").arg(e.numero()).arg(e.descricao()), ui::vbExclamation, titulo);
    return;
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro: %1").arg(QString::fromLocal8Bit(e.what())), ui::vbExclamation, titulo);
    return;
  }
  listaarquivos(QFileInfo(arquivo).fileName());
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

}  // namespace workshop
