#include "company/pegecnpj.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "company/company_record.h"
#include "core/startup_state.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"

namespace company {
namespace {

QString textoOu(const db::RecordSet& rs, const char* coluna, const QString& nulo = {}) {
  const db::Value v = rs[coluna];
  return v.isNull() ? nulo : v.text();
}

// Everything the company in hand is made of.
struct EmpresaEscolhida {
  common::IssuingCompany empresa;
  common::ReportRequest timbre;  // only its fifteen letterhead texts are taken
  QString nomeremetente;
  QString certificadocapacitacao;

  void assume() const {
    common::empresa() = empresa;
    common::copiatimbre(common::relatorio(), timbre);
    core::startup().nomeremetente = nomeremetente;
    core::startup().certificadocapacitacao = certificadocapacitacao;
  }
};

enum class Leitura { Completa, SemEmpresa };

// Reads the company of the CNPJ (its row of lowest id) with its
// municipality's service-invoice provider and SIAFI code. A null column
// gives an empty value (a letterhead text with an empty value), so nothing
// of the company in hand before is left behind.
Leitura le(const QString& cnpj, EmpresaEscolhida& nova) {
  common::IssuingCompany& e = nova.empresa;
  e = common::empresa();
  db::RecordSet rs;
  try {
    abreempresa(rs, common::bnc(), cnpj);
  } catch (const std::exception&) {
    return Leitura::SemEmpresa;
  }
  if (rs.count() == 0) return Leitura::SemEmpresa;
  rs.moveFirst();
  const auto texto = [&](const char* coluna, const QString& nulo = {}) {
    try {
      return textoOu(rs, coluna, nulo);
    } catch (const std::exception&) {
      return nulo;
    }
  };
  const auto marcado = [&](const char* coluna) {
    try {
      return rs[coluna].toBool();
    } catch (const std::exception&) {
      return false;
    }
  };
  e.cnpjempresa = cnpj;
  e.nomeempresa = texto("NOME");
  e.imunicempresa = texto("IMunic");
  e.cidadeempresa = texto("CIDADE");
  e.enderecoempresa = texto("ENDERECO");
  e.numeroempresa = texto("numero");
  e.estadoempresa = texto("ESTADO");
  e.ufempresa = e.estadoempresa;
  e.telefoneempresa = texto("TELEFONE");
  e.emailempresa = texto("EMAIL");
  e.idempresa = texto("id", QStringLiteral("0")).toLongLong();
  e.aliquotaiss = texto("iss", QStringLiteral("0")).toDouble();
  e.crtempresa = texto("crt", QStringLiteral("1"));
  e.empresaepp = marcado("epp");
  e.regimeprefeitura = texto("regime Prefeitura", QStringLiteral("0"));
  {
    const QString destino = texto("nfse nacional");
    bool numero = false;
    const qint64 valor = destino.toLongLong(&numero);
    e.destinonfse = common::destinonfse(numero ? std::optional<qint64>(valor) : std::nullopt, e.crtempresa.toInt());
  }
  e.incentivocultural = marcado("IncentivadorCultural") ? QStringLiteral("1") : QStringLiteral("2");
  e.idtokennfce = texto("ITOKEN");
  e.cscnfce = texto("CSC");
  e.servidorsmtp = texto("servidor smtp");
  e.usuariosmtp = texto("login");
  e.senhasmtp = common::decifrasenhasmtp(texto("senha"));
  // The issuer of the fiscal documents is the company in hand.
  e.cidadeemitente = e.cidadeempresa;
  e.enderecoemitente = e.enderecoempresa;
  e.numeroemitente = e.numeroempresa;
  e.imunicemitente = e.imunicempresa;
  e.codmunicipioemitente = texto("codigo municipio");
  nova.nomeremetente = e.nomeempresa;
  nova.certificadocapacitacao = texto("CERTIFICADO DE CAPACITACAO");

  common::montatimbre(nova.timbre, rs, common::TimbreNulo::Vazio);

  // The service-invoice provider of the company's municipality.
  e.provedornfse = 0;
  // A failed look-up, here or below, is skipped: the chooser reports none.
  ui::resumeNext([&] {
    const db::Value municipio = rs["codigo municipio"];
    if (!municipio.isNull()) e.provedornfse = provedornfse(common::bnc(), municipio.variant());
  });

  // The SIAFI code of the company's city, which the service-invoice files
  // of some municipalities carry: a city the table lacks has none, and only
  // those files say so (fiscal::semsiafi).
  e.codsiafi.clear();
  e.nomepreenchido.clear();
  ui::resumeNext([&] {
    const std::optional<Siafi> siafi = siafidacidade(common::bnc(), e.cidadeempresa.toUpper());
    if (!siafi) return;
    e.codsiafi = siafi->codigo.trimmed() + QStringLiteral("      ");
    // Cut to the 30 characters its record field has.
    e.nomepreenchido = siafi->nome.trimmed().left(30).leftJustified(30, u' ');
  });
  return Leitura::Completa;
}

}  // namespace

pegecnpj::pegecnpj() : ui::FormBase(QStringLiteral("pegecnpj")) {
  setWindowTitle(QStringLiteral("Selecione o Cnpj"));
  resize(480, 300);
  ui::FormBuilder b(*this);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"));
  ListView1->setColumns({{QStringLiteral("CNPJ")}, {QStringLiteral("Razão Social")}});
  ListView1->setCheckboxes(true);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"));
  Label2->setText(QStringLiteral("Cnpj:"));
  Label1 = b.add<QLabel>(QStringLiteral("Label1"));
  Label1->setText(QStringLiteral("Caso Vc Selecione 2 somente o primeiro Será Utilizado"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Ok"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"));
  CommandXPFree2->setText(QStringLiteral("Cancelar"));
  b.onClick(ListView1, &pegecnpj::ListView1_Click);
  b.onClick(CommandXPFree1, &pegecnpj::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &pegecnpj::CommandXPFree2_Click);
  // Cancelar is the dialog's cancel button: Esc presses it wherever the focus stands.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, CommandXPFree2, &QPushButton::click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1);
  layout->addWidget(Label2);
  layout->addWidget(Label1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CommandXPFree1);
  buttons->addWidget(CommandXPFree2);
  layout->addLayout(buttons);
}

void pegecnpj::Form_Load() {
  db::RecordSet& rsempresa = db::sharedRecordSet(QStringLiteral("rsempresa"));
  abrecnpjs(rsempresa, common::bnc());
  if (rsempresa.count() > 0) {
    ListView1->clear();
    int n = 0;
    for (rsempresa.moveFirst(); !rsempresa.eof(); rsempresa.moveNext()) {
      ListView1->addItem(rsempresa["CGC"].text(), {rsempresa["nome"].text()}, QStringLiteral("C%1").arg(++n));
    }
  }
  abreempresas(rsempresa, common::bnc());
}

void pegecnpj::ListView1_Click() {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) Label2->setText(ListView1->topLevelItem(i)->text(0));
}

void pegecnpj::CommandXPFree1_Click() {
  QTreeWidgetItem* escolhido = nullptr;
  for (int i = 0; i < ListView1->topLevelItemCount() && !escolhido; ++i)
    if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) escolhido = ListView1->topLevelItem(i);
  if (!escolhido) {
    common::exibemensagem(QStringLiteral("Por Favor Selecione um Cnpj!!"), 48, common::shared().titulomsg);
    return;
  }
  // The chosen company is read whole and becomes the company in hand only
  // once every part of it is there: a refusal changes nothing.
  EmpresaEscolhida nova;
  const Leitura leitura = le(escolhido->text(0), nova);
  if (leitura == Leitura::SemEmpresa) {
    common::exibemensagem(QStringLiteral("A empresa deste Cnpj não foi encontrada!"), 48, common::shared().titulomsg);
    return;
  }
  nova.assume();
  setModalResult(1);
  closeForm();
}

void pegecnpj::CommandXPFree2_Click() {
  common::empresa().cnpjempresa.clear();
  closeForm();
}

}  // namespace company
