#include "remote/transfer.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/outlook_mail.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/portal_account.h"
#include "registers/remote_server.h"
#include "remote/brow.h"
#include "remote/portal_transfer.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace remote {
namespace {

const char* const kSecoes[] = {"Ordem de Retirada",           "Andamento de Ordens", "Ordens de Serviço",
                               "Ordens de Serviço Mangueira", "Peças Substituidas",  "Peças Substituidas de Mangueiras"};

}  // namespace

transfer::transfer() : ui::FormBase(QStringLiteral("transfer")) {
  setWindowTitle(QStringLiteral("Sincronização"));
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("-"));
  gr1 = b.add<QGroupBox>(QStringLiteral("gr1"));
  gr1->setTitle(QStringLiteral("Enviar"));

  auto* secoes = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    QCheckBox* c = b.add(Check1, i, gr);
    c->setText(QString::fromUtf8(kSecoes[i]));
    c->setChecked(true);
    secoes->addWidget(c, i / 2, i % 2);
  }
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Região"), b.add(t, 34, gr));
  campos->addRow(QStringLiteral("Cidade:"), b.add(t, 33, gr));
  Label1 = new QLabel(QStringLiteral("Localização:"), gr);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), gr);
  campos->addRow(Label1, Text1);
  rotulopredio = new QLabel(QStringLiteral("Prédio:"), gr);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), gr);
  campos->addRow(rotulopredio, Text2);

  auto* atualizar = new QGroupBox(QStringLiteral("Atualizar os Campos"), gr);
  auto* linha = new QHBoxLayout(atualizar);
  for (int i = 0; i < 2; ++i) {
    QCheckBox* c = b.add(Check3, i, atualizar);
    c->setText(i == 0 ? QStringLiteral("Norma") : QStringLiteral("Cap Extintora"));
    linha->addWidget(c);
  }
  auto* avisar = new QGroupBox(QStringLiteral("Avisar o Cliente que foi Transferido"), gr);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), avisar);
  ListView1->setColumns({{QStringLiteral("Email"), 200}, {QStringLiteral("Nome"), 140}, {QStringLiteral("Cargo"), 100}});
  ListView1->setCheckboxes(true);
  (new QVBoxLayout(avisar))->addWidget(ListView1);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), gr);
  CommandXPFree3->setText(QStringLiteral("OK"));
  b.onClick(CommandXPFree3, &transfer::CommandXPFree3_Click);

  auto* portal = new QVBoxLayout(gr);
  portal->addLayout(secoes);
  portal->addLayout(campos);
  portal->addWidget(atualizar);
  portal->addWidget(avisar);
  portal->addWidget(CommandXPFree3, 0, Qt::AlignRight);
  montaenvio();
  auto* l = new QVBoxLayout(this);
  l->addWidget(gr);
  l->addWidget(gr1);
  resize(560, 520);
}

void transfer::Form_Load() {
  QString& selecionado = common::shared().codigoselecionado;
  // No order in hand: the send view.
  gr->setVisible(!selecionado.isEmpty());
  gr1->setVisible(selecionado.isEmpty());
  if (selecionado.isEmpty()) return;
  ordem = selecionado;
  t[34]->setText(QStringLiteral("1"));
  t[33]->setText(QStringLiteral("1"));
  Text1->setText(QStringLiteral("Reserva"));
  setWindowTitle(QStringLiteral("Transferir O.S ") + ordem);
  const QString cliente = ordem.left(5);

  // In the order they were entered.
  const db::RecordSet contatos =
      common::bancmail().query(QStringLiteral("SELECT email, nome, cargo FROM Emails WHERE codigo = ? AND tipo = 1 ORDER BY [%1]")
                                   .arg(QLatin1String(db::HiddenKeyColumn)),
                               {cliente});
  for (int i = 0; i < contatos.count(); ++i) {
    const QString email = db::toText(contatos.valueAt(i, 0));
    if (email.isEmpty()) continue;
    ListView1->addItem(email, {db::toText(contatos.valueAt(i, 1)).toLower(), db::toText(contatos.valueAt(i, 2)).toLower()});
  }

  const std::optional<registers::LoginPortal> login = registers::loginportal(common::bnc(), cliente);
  if (!login) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!!"), ui::vbExclamation);
    return;
  }
  usuariovelmora = login->usuario;
  senhavelmora = login->senha;
  empresavelmora = db::toText(login->empresa);
  for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Label1, rotulopredio}) w->setVisible(!login->restrito);
}

int transfer::numerode(int indice, const QString& mensagem) {
  bool ok = false;
  const double n = QLocale::c().toDouble(t[indice]->text().trimmed().replace(u',', u'.'), &ok);
  if (ok && n >= 1 && n < 32768) return int(n);
  common::exibemensagem(mensagem, ui::vbExclamation);
  t[indice]->setFocus();
  return 0;
}

void transfer::CommandXPFree3_Click() {
  const int regiao = numerode(34, QStringLiteral("Entre o Número da Regiao!!"));
  if (regiao == 0) return;
  const int cidade = numerode(33, QStringLiteral("Entre o Número da cidade!!"));
  if (cidade == 0) return;

  PedidoPortal p;
  p.ordem = ordem;
  for (int i = 0; i < 6; ++i) p.secoes[size_t(i)] = Check1[i]->isChecked();
  p.regiao = regiao;
  p.cidade = cidade;
  p.localizacao = Text1->text();
  p.predio = Text2->text();
  p.norma = Check3[0]->isChecked();
  p.capacidade = Check3[1]->isChecked();

  std::optional<registers::LoginPortal> cliente;
  if (!ordem.isEmpty()) cliente = registers::loginportal(common::bnc(), ordem.left(5));
  const QString recusa = recusaportal(p, cliente ? &*cliente : nullptr);
  if (!recusa.isEmpty()) {
    common::exibemensagem(recusa);
    return;
  }
  const std::optional<db::ServerSettings> servidor = registers::servidorportal();
  if (!servidor) {
    common::exibemensagem(QStringLiteral("O acesso ao site Orbelia não está configurado nesta instalação."));
    return;
  }

  ResultadoPortal r;
  {
    ui::WaitCursor espera;
    registers::FechaBancoRemoto fecha;
    try {
      const db::Connection& portal = registers::bancoremoto().abre(*servidor, QString::fromLatin1(registers::CatalogoPortal));
      r = transfereordemportal({common::bnc4(), common::bnc5(), portal}, p, &*cliente, common::empresa().nomeempresa,
                               ui::clock().today());
    } catch (const platform::NumberedError& e) {
      // The portal's server out of reach or refusing the login.
      r = {Desfecho::Falhou, QStringLiteral("Erro: %1 Na linha: 250 - %2").arg(e.number()).arg(platform::errorText(e)), 250};
    } catch (const std::exception& e) {
      r = {Desfecho::Falhou, QStringLiteral("Erro: 5 Na linha: 250 - %1").arg(platform::errorText(e)), 250};
    }
  }
  if (r.desfecho != Desfecho::Concluida) {
    common::exibemensagem(r.mensagem, r.desfecho == Desfecho::Falhou ? ui::vbExclamation : ui::vbInformation);
    return;
  }
  security::gravaevento(
      security::usuario().usuariologado,
      QStringLiteral("Transferiu a O.S %1 para o site Orbelia, região %2, cidade %3").arg(ordem).arg(regiao).arg(cidade),
      windowTitle(), QStringLiteral("False"));
  common::exibemensagem(r.mensagem, ui::vbInformation);

  // One mail to each ticked contact: the mail carries the client's
  // password, over SMTP with TLS only, and no contact sees another's address.
  const QList<QTreeWidgetItem*> contatos = ListView1->checkedItems();
  if (!contatos.isEmpty()) {
    const QString endereco = enderecoweb(common::instalacao().enderecoportal);
    const QString assunto = QStringLiteral("Cadastramento no site Orbelia por : ") + common::empresa().nomeempresa;
    QString falha;
    bool enviado = !endereco.isEmpty();
    const QString corpo = corpoavisoportal(ordem, endereco, usuariovelmora, senhavelmora, empresavelmora, regiao);
    for (QTreeWidgetItem* item : contatos) {
      if (!enviado) break;
      enviado = mail::enviaemailsmtp(corpo, item->text(0).toUpper() + u';', assunto, falha);
    }
    if (endereco.isEmpty())
      common::exibemensagem(QStringLiteral("O email não foi enviado: o endereço do site Orbelia não está configurado."));
    else if (!enviado)
      common::exibemensagem(
          falha.isEmpty() ? QStringLiteral("O email não foi enviado: o servidor de email (SMTP) da empresa não está configurado.")
                          : QStringLiteral("O email não foi enviado: ") + falha);
  }
  closeForm();
}

}  // namespace remote
