// The client's account on the inspection portal Orbelia: found on the
// portal by the client's CNPJ, or created there (company, administrator and
// region together), then kept in the client's row and opened in the browser.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/outlook_mail.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/shell.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/portal_account.h"
#include "registers/remote_server.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

const QString kPlaceholder = QStringLiteral("SEG TRABALHO/COMPRAS");
const QString kErroConexao = QStringLiteral(
    "Ocorreu um erro de Conexão com a Base de dados na internet Verifique se Você tem prioridades para esta tarefa");

using common::bnc;

}  // namespace

void cadastro::ligaportal() {
  ui::FormBuilder b(*this);
  b.onClick(CommandXPFree6, &cadastro::CommandXPFree6_Click);
  // User, password and company number: at most 15, 10 and 5 typed characters.
  const std::pair<QLineEdit*, int> caixas[] = {{Text1, 15}, {Text2, 10}, {Text3, 5}};
  for (const auto& [caixa, limite] : caixas) {
    QLineEdit* e = caixa;
    const int n = limite;
    security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
    b.onKeyPress(e, [e, n](int& KeyAscii) {
      if (KeyAscii >= 32 && e->text().size() - e->selectedText().size() >= n) {
        KeyAscii = 0;
        return;
      }
      KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
    });
  }
}

void cadastro::CommandXPFree6_Click() {
  // The first 15 characters of the placeholder that field entry puts into
  // an empty contact.
  if (Text1->text().toUpper() == kPlaceholder.left(15)) Text1->clear();
  if (Text1->text().isEmpty()) Text1->setText(t[3]->text().left(15));
  if (t[3]->text().toUpper() == kPlaceholder) {
    common::exibemensagem(QStringLiteral("Entre o nome do Contato!"));
    t[3]->clear();
    t[3]->setFocus();
    return;
  }
  const QString email = texto(51);
  if (email.isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o Email do Cliente!"));
    return;
  }
  if (!email.contains(u'@')) {
    common::exibemensagem(QStringLiteral("Entre um Email Válido!"));
    return;
  }
  checarinsp();
}

void cadastro::checarinsp() {
  const common::Installation& instalacao = common::instalacao();
  const std::optional<db::ServerSettings> servidor = servidorportal();
  if (!servidor || instalacao.enderecoportal.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("O acesso ao site Orbelia não está configurado nesta instalação."));
    return;
  }
  // The account is written into the client's row, and created on the
  // portal only for a client that row can take it.
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"));
    return;
  }
  const QString cnpj = t[12]->text();
  if (cnpj.trimmed().isEmpty()) return;
  const QString codigo = t[0]->text();
  db::RecordSet guardado;
  try {
    if (!codigo.trimmed().isEmpty()) abrecliente(guardado, bnc(), codigo);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível consultar o cadastro de clientes: ") + platform::errorText(e));
    return;
  }
  if (!guardado.isOpen() || guardado.count() == 0) {
    common::exibemensagem(QStringLiteral("Salve o Cliente Antes de Criar o Acesso ao Site!!"));
    return;
  }
  const QVariant senhaguardada = guardado.value(QStringLiteral("SENHAVELMORA"));

  FechaBancoRemoto fecha;
  std::optional<ContaExistente> conta;
  try {
    conta = contaportal(bancoremoto().abre(*servidor, QString::fromLatin1(CatalogoPortal)), cnpj);
  } catch (const std::exception&) {
    common::exibemensagem(kErroConexao);
    return;
  }

  AcessoCliente acesso;
  bool restrito = true;
  // The password as it goes to the portal: the box holds it sealed once
  // the client was saved with it.
  QString senha;
  if (conta) {
    // The row must be able to keep the portal's password before the boxes take it.
    if (!senhaportalguardada(conta->senha, senhaguardada)) {
      common::exibemensagem(mensagemrecusa(RecusaGravacao::SemChaveSenha));
      return;
    }
    Text3->setText(conta->empresa);
    Text1->setText(conta->usuario);
    Text2->setText(conta->senha);
    senha = conta->senha;
    // An unset flag counts as consult-only, and is stored so.
    const QVariant flag = guardado.value(QStringLiteral("VELMORArestrito"));
    restrito = acessorestrito(flag);
    if (db::isNull(flag)) acesso.restrito = true;
  } else {
    senha = abresenhaportal(Text2->text());
    if (senha.trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Entre a Senha para acesso ao Site!!"));
      Text2->setEnabled(true);
      Text1->setEnabled(true);
      Text2->setFocus();
      return;
    }
    const QString usuario = Text1->text().trimmed();
    if (usuario.contains(QLatin1String("COMPRAS")) || usuario.isEmpty()) {
      Text1->setFocus();
      common::exibemensagem(QStringLiteral("Entre o Nome de usuário para acesso ao Site!!"));
      return;
    }
    // Nothing goes to the portal that the client's row could not keep.
    if (!senhaportalguardada(Text2->text(), senhaguardada)) {
      common::exibemensagem(mensagemrecusa(RecusaGravacao::SemChaveSenha));
      return;
    }
    if (common::confirma(QStringLiteral("Deseja cadastrar este Cliente no site somente para Consulta??"))) {
      if (!common::confirma(QStringLiteral("Confirme o Cliente será Cadastrado em Modo Restrito??"))) return;
      restrito = true;
    } else {
      restrito = false;
    }
    Check3->setChecked(restrito);
    acesso.restrito = restrito;

    ContaPortal c;
    c.nome = t[1]->text();
    c.usuario = Text1->text();
    c.senha = senha;
    c.cnpj = cnpj;
    c.cnpjpadrao = common::empresa().cnpjpadrao;
    c.email = texto(51);
    c.cidade = t[6]->text();
    c.restrito = restrito;
    ContaCriada criada;
    try {
      criada = criacontaportal(bancoremoto().conexao(), c);
    } catch (const std::exception&) {
      common::exibemensagem(kErroConexao);
      return;
    }
    if (criada.existente) {
      // Another station created it meanwhile: the next press takes it.
      common::exibemensagem(
          QStringLiteral("O acesso deste cliente ao site acabou de ser criado por outra estação. Pressione de "
                         "novo para usá-lo."));
      return;
    }
    const qint64 empresa = criada.empresa;
    Text3->setText(QString::number(empresa));
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Criou o acesso ao site Orbelia do Cliente %1, empresa %2%3")
                              .arg(codigo, Text3->text(), restrito ? QStringLiteral(", somente consulta") : QString()),
                          windowTitle(), QStringLiteral("False"));
  }

  // The login into the client's row, through the register's own save.
  acesso.usuario = Text1->text();
  acesso.senha = Text2->text();
  acesso.empresa = Text3->text();
  try {
    const ResultadoGravacao r =
        gravaacessocliente(bnc(), db::sharedRecordSet(QStringLiteral("rsclientes")), codigo, acesso, security::direitos());
    if (r.recusa != RecusaGravacao::Nenhuma) {
      common::exibemensagem(
          mensagemrecusa(r.recusa == RecusaGravacao::SemChaveSenha ? r.recusa : RecusaGravacao::SemDireitoAlterar));
      return;
    }
    // The screen shows the login it wrote: no change of its user's at the next save.
    for (const char* coluna : {"SENHAVELMORA", "USUARIOVELMORA", "EMPRESAVELMORA", "VELMORArestrito"})
      if (const std::optional<QVariant> v = r.gravado.value(QString::fromLatin1(coluna)))
        tela_.row.take(QString::fromLatin1(coluna), *v);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O acesso ao site não foi gravado no cadastro do cliente: ") +
                          QString::fromUtf8(e.what()));
    return;
  }

  if (!conta &&
      common::confirma(QStringLiteral("Deseja enviar um email informando o cliente que este cadastro foi realizado??"))) {
    // The mail carries the password: SMTP over TLS only, never a file.
    QString falha;
    if (!mail::enviaemailsmtp(corpoemailportal(instalacao.enderecoportal, Text1->text(), senha, Text3->text()), texto(51),
                              QStringLiteral("Cadastramento no site Orbelia por : ") + common::empresa().nomeempresa, falha))
      common::exibemensagem(
          falha.isEmpty() ? QStringLiteral("O email não foi enviado: o servidor de email (SMTP) da empresa não está configurado.")
                          : QStringLiteral("O email não foi enviado: ") + falha);
  }

  if (!ui::shell().openDocument(linkportal(instalacao.enderecoportal, senha, Text1->text(), Text3->text(), restrito)))
    common::exibemensagem(QStringLiteral("Não foi possível abrir a página do site Orbelia."));
}

}  // namespace registers
