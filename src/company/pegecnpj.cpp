#include "company/pegecnpj.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/fixed_fields.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"

namespace company {
namespace {

const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }

// Runs one step of Ok; a database failure skips it, as the chooser reports none.
template <class F>
bool passo(F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

QString textoOu(const db::RecordSet& rs, const char* coluna, const QString& nulo = {}) {
  const db::Value v = rs[coluna];
  return v.isNull() ? nulo : v.text();
}

}  // namespace

pegecnpj::pegecnpj() : ui::FormBase(QStringLiteral("pegecnpj")) {
  setWindowTitle(QStringLiteral("Selecione o Cnpj"));
  resize(480, 300);
  ui::FormBuilder b(*this);
  ListView1 = b.add<QTreeWidget>(QStringLiteral("ListView1"));
  ListView1->setColumnCount(2);
  ListView1->setHeaderLabels({QStringLiteral("CNPJ"), QStringLiteral("Razão Social")});
  ListView1->setRootIsDecorated(false);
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
  rsempresa.close();
  rsempresa.open(bnc(), QStringLiteral("SELECT CGC, MIN(NOME) AS nome, MIN(id) AS id FROM EMPRESA GROUP BY CGC ORDER BY MIN(id)"));
  if (rsempresa.count() > 0) {
    ListView1->clear();
    int n = 0;
    for (rsempresa.moveFirst(); !rsempresa.eof(); rsempresa.moveNext()) {
      auto* item = new QTreeWidgetItem(ListView1, {rsempresa["CGC"].text(), rsempresa["nome"].text()});
      item->setData(0, Qt::UserRole, QStringLiteral("C%1").arg(++n));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
  }
  rsempresa.close();
  rsempresa.open(bnc(), QStringLiteral("SELECT * FROM EMPRESA ORDER BY id"));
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
  common::IssuingCompany& e = common::empresa();
  common::ReportRequest& r = common::relatorio();
  e.cnpjempresa = escolhido->text(0);

  db::RecordSet rs;
  if (!passo([&] { rs.open(bnc(), QStringLiteral("SELECT * FROM EMPRESA WHERE CGC = ? ORDER BY id"), {e.cnpjempresa}); }) ||
      rs.count() == 0) {
    closeForm();
    return;
  }
  passo([&] { e.nomeempresa = textoOu(rs, "NOME"); });
  passo([&] { e.imunicempresa = textoOu(rs, "IMunic"); });
  passo([&] { e.cidadeempresa = textoOu(rs, "CIDADE"); });
  passo([&] { e.estadoempresa = textoOu(rs, "ESTADO"); });
  passo([&] { e.telefoneempresa = textoOu(rs, "TELEFONE"); });
  passo([&] { e.aliquotaiss = rs["iss"].toDouble(); });
  // A letterhead formula is rewritten only when its column holds a value.
  const auto formula = [&](const char* coluna, const char* antes, QString& alvo) {
    passo([&] {
      const db::Value v = rs[coluna];
      if (!v.isNull()) alvo = QString::fromUtf8(antes) + v.text() + u'\'';
    });
  };
  formula("ESTADO", "uf = '", r.formulauf);
  formula("NOME", "nome = '", r.formulanome);
  formula("NATUREZA", "fantasia = '", r.formulanatureza);
  formula("ENDERECO", "endere = '", r.formulaendereco);
  formula("numero", "numero = '", r.formulanumero);
  formula("BAIRRO", "bairro = '", r.formulabairro);
  formula("CIDADE", "cidade = '", r.formulacidade);
  formula("CEP", "cep = '", r.formulacep);
  formula("CGC", "cgc = '", r.formulacgc);
  formula("INSC ESTADUAL", "ie = '", r.formulaie);
  formula("IMunic", "im = '", r.formulaim);
  formula("EMAIL", "email = '", r.formulaemail);
  formula("TELEFONE", "telefone = '", r.formulatelefone);
  formula("FAX", "FAx = '", r.formulafax);
  passo([&] { e.crtempresa = textoOu(rs, "crt", QStringLiteral("1")); });
  formula("CERTIFICADO DE CAPACITACAO", "inmetro = '", r.formulainmetro);

  // The service-invoice provider of the company's municipality.
  e.provedornfse = 0;
  passo([&] {
    const db::Value municipio = rs["codigo municipio"];
    if (municipio.isNull()) return;
    db::RecordSet ws;
    ws.open(bnc(), QStringLiteral("SELECT webservices FROM webservices WHERE municipio = ?"), {municipio.variant()});
    if (ws.count() == 0) return;
    const db::Value provedor = ws[0];
    if (provedor.isNull())
      e.provedornfse = 4;
    else if (provedor.text() == QLatin1String("DSF"))
      e.provedornfse = 1;
    else if (provedor.text() == QLatin1String("PAULISTANA"))
      e.provedornfse = 2;
  });

  // The SIAFI code of the company's city; without it Ok cannot close.
  bool semSiafi = false;
  passo([&] {
    db::RecordSet siafi;
    const QString cidade = e.cidadeempresa.toUpper();
    siafi.open(bnc(), QStringLiteral("SELECT * FROM siafi WHERE nome = ? OR nome = ?"),
               {cidade, common::formatacampoalfa(cidade, 0)});
    if (siafi.count() == 0) {
      semSiafi = true;
      return;
    }
    e.codsiafi = siafi["cod siafi"].text().trimmed() + QStringLiteral("      ");
    e.nomepreenchido = siafi["nome"].text().trimmed().leftJustified(30, u' ');
  });
  if (semSiafi) {
    ui::dialogs().msgBox(QStringLiteral("Sua Cidade não está na tabela Siafi entre em contato com a quilmar ") +
                             common::instalacao().telefonesuporte,
                         ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
    return;
  }
  closeForm();
}

void pegecnpj::CommandXPFree2_Click() {
  common::empresa().cnpjempresa.clear();
  closeForm();
}

}  // namespace company
