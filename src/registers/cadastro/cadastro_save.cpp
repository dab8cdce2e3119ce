// The client register: saving the client on the screen.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

using common::bnc;

}  // namespace

QString cadastro::mensagemrecusa(RecusaGravacao r) {
  switch (r) {
    case RecusaGravacao::Nenhuma:
    case RecusaGravacao::Conflito:  // asked in its own words (common::resolveconflito)
      break;
    case RecusaGravacao::SemDireitoGravar:
      return QStringLiteral("Você Não Esta Autorizado a Gravar!");
    case RecusaGravacao::SemDireitoAlterar:
      return QStringLiteral("Você não esta autorizado a Alterar!");
    case RecusaGravacao::CodigosEsgotados:
      return QStringLiteral(
                 "Não há mais códigos livres para novos clientes: o código %1 já foi usado. Este cadastro não foi Salvo!")
          .arg(MaiorCodigo);
    case RecusaGravacao::SemChaveSenha:
      return QStringLiteral(
          "A senha do site Orbelia não pode ser gravada: a instalação não tem a chave smtp ([chaves] em instalacao.ini).");
  }
  return {};
}

void cadastro::auditasalva(const QString& codigo) {
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Alterou dados do Cliente ") + codigo, windowTitle(),
                        QStringLiteral("False"));
}

void cadastro::salva_Click() {
  if (!t[6]->text().isEmpty() && !t[7]->text().isEmpty() && t[10]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("O Código do Municipio Não Foi Selecionado Impossivel Salvar"));
    return;
  }
  if (t[16]->text().trimmed().isEmpty()) {
    t[16]->setText(QStringLiteral("S/N"));
    common::exibemensagem(QStringLiteral("O Número do Endereço Não Foi digitado Caso não tenha Coloque S/N"));
    return;
  }
  obrigatorio_ = false;
  salvar();
  // The lists keep what they showed.
  ui::resumeNext([&] {
    carregatelefones();
    carregaemails();
  });
  if (obrigatorio_) return;  // the focus stays on the field to fill
  if (t[0]->isEnabled())
    t[0]->setFocus();
  else if (t[1]->isEnabled())
    t[1]->setFocus();
}

namespace {

// The text boxes of the ficha, by index.
const std::pair<int, QString FichaCliente::*> kCaixas[] = {
    {0, &FichaCliente::codigo},
    {1, &FichaCliente::cliente},
    {2, &FichaCliente::ativo},
    {3, &FichaCliente::responsavel},
    {4, &FichaCliente::endereco},
    {5, &FichaCliente::bairro},
    {7, &FichaCliente::estado},
    {6, &FichaCliente::cidade},
    {8, &FichaCliente::cep},
    {27, &FichaCliente::ddd},
    {9, &FichaCliente::telefone},
    {22, &FichaCliente::ramal},
    {11, &FichaCliente::aniversario},
    {12, &FichaCliente::cnpj},
    {13, &FichaCliente::inscricaoestadual},
    {14, &FichaCliente::dataatualizacao},
    {15, &FichaCliente::mesorcamento},
    {10, &FichaCliente::codigomunicipio},
    {16, &FichaCliente::numero},
    {17, &FichaCliente::ramo},
    {18, &FichaCliente::obs},
    {31, &FichaCliente::ultimoorcamento},
    {51, &FichaCliente::email},
    {19, &FichaCliente::enderecocobranca},
    {43, &FichaCliente::bairrocobranca},
    {44, &FichaCliente::cidadecobranca},
    {45, &FichaCliente::estadocobranca},
    {34, &FichaCliente::cepcobranca},
    {35, &FichaCliente::guiacobranca},
    {42, &FichaCliente::enderecoentrega},
    {36, &FichaCliente::bairroentrega},
    {37, &FichaCliente::cidadeentrega},
    {38, &FichaCliente::estadoentrega},
    {39, &FichaCliente::cepentrega},
    {40, &FichaCliente::guiaentrega},
    {41, &FichaCliente::guiaendereco},
    {46, &FichaCliente::contrato},
    {20, &FichaCliente::complemento},
    {57, &FichaCliente::cnpjfaturamento},
    {24, &FichaCliente::inscricaomunicipal},
    {25, &FichaCliente::suframa},
    {32, &FichaCliente::naturezajuridica},
    {33, &FichaCliente::cnae},
    {53, &FichaCliente::nomefantasia},
    {52, &FichaCliente::dataabertura},
    {30, &FichaCliente::tipoempresa},
    {54, &FichaCliente::datapesquisa},
    {55, &FichaCliente::situacaocadastral},
};

}  // namespace

FichaCliente cadastro::ficha() const {
  FichaCliente f;
  for (const auto& [caixa, campo] : kCaixas) f.*campo = texto(caixa);
  f.senha = Text2->text();
  f.usuario = Text1->text();
  f.empresa = Text3->text();
  f.regiao = Combo1->currentText();
  f.fonte = C->currentText();
  f.vendedor = c1->currentText();
  f.pais = Combo2->currentText();
  f.prazo1 = M[29]->text();
  f.prazo2 = M[30]->text();
  f.prazo3 = M[31]->text();
  f.desconto = M[25]->text();
  f.restrito = Check3->isChecked();
  f.reteriss = Check2->isChecked();
  f.perdido = ch->isChecked();
  f.pessoafisica = op[0]->isChecked();
  return f;
}

common::Rotulos cadastro::rotulos() const {
  common::Rotulos r;
  const auto poe = [&r](const QString& coluna, const QWidget* caixa) {
    if (!coluna.isEmpty() && caixa) r.insert(coluna.toLower(), common::legendadacaixa(*caixa));
  };
  for (const auto& [caixa, campo] : kCaixas) poe(colunadocliente(campo), caixadoficha(campo));
  const std::pair<QString FichaCliente::*, const QWidget*> outras[] = {
      {&FichaCliente::senha, Text2},  {&FichaCliente::usuario, Text1},  {&FichaCliente::empresa, Text3},
      {&FichaCliente::pais, Combo2},  {&FichaCliente::prazo1, M[29]},   {&FichaCliente::prazo2, M[30]},
      {&FichaCliente::prazo3, M[31]}, {&FichaCliente::desconto, M[25]}, {&FichaCliente::regiao, Combo1},
      {&FichaCliente::vendedor, c1},
  };
  for (const auto& [campo, caixa] : outras) poe(colunadocliente(campo), caixa);
  const std::pair<bool FichaCliente::*, const QWidget*> marcas[] = {
      {&FichaCliente::restrito, Check3}, {&FichaCliente::reteriss, Check2}, {&FichaCliente::perdido, ch}};
  for (const auto& [campo, caixa] : marcas) poe(colunadocliente(campo), caixa);
  return r;
}

QWidget* cadastro::caixadoficha(QString FichaCliente::*campo) const {
  if (campo == &FichaCliente::regiao) return Combo1;
  if (campo == &FichaCliente::vendedor) return c1;
  for (const auto& [caixa, membro] : kCaixas)
    if (membro == campo) return caixa == 18 ? static_cast<QWidget*>(obs) : t[caixa];
  return nullptr;
}

void cadastro::salvar() {
  const security::Direitos& direitos = security::direitos();
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  int passo = 70;
  try {
    // A short typed code is zero-filled; an empty one is numbered when the
    // client is written.
    if (!t[0]->text().isEmpty() && t[0]->text().trimmed().size() < 5) t[0]->setText(codigopreenchido(t[0]->text()));
    FichaCliente f = ficha();

    passo = 100;
    if (const auto outro = cnpjrepetido(bnc(), f.cnpj, f.codigo, f.cliente)) {
      passo = 150;
      if (!common::confirma(QStringLiteral("Este cnpj ja esta cadastrado para o \r Cliente: ") + outro->codigo +
                            QStringLiteral(" : ") + outro->nome + QStringLiteral(" Deseja Salvar mesmo Assim?"))) {
        common::exibemensagem(QStringLiteral("Este cadastro não foi Salvo!"));
        return;
      }
    }

    passo = 260;
    if (common::configuracoes().ligado(25)) {
      if (const auto vazio = obrigatoriovazio(f)) {
        passo = vazio->passo;
        common::exibemensagem(vazio->mensagem);
        if (QWidget* caixa = caixadoficha(vazio->campo)) caixa->setFocus();
        obrigatorio_ = true;
        return;
      }
    }

    // The rights, before anything is shown or written; the save checks
    // them again inside its transaction.
    passo = 1030;
    if (const RecusaGravacao r = recusapelosdireitos(bnc(), f.codigo, direitos); r != RecusaGravacao::Nenhuma) {
      common::exibemensagem(mensagemrecusa(r));
      return;
    }

    passo = 1220;
    f.pais = paisgravado(f.pais);
    if (f.pais != Combo2->currentText()) Combo2->setEditText(f.pais);
    if (!temcnpj(f.pais)) common::exibemensagem(QStringLiteral("Pais que não Seja 1058 - BRASIL (veja o traço), Não Tem Cnpj"));
    // Saved again over another station's change, the client keeps the
    // answers already given.
    GravacaoCliente g = colunasdaficha(f);
    g.lido = tela_.forSave(f.codigo);
    ResultadoGravacao r;
    bool outraestacao = false;
    if (!common::gravaperguntando(
            g.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              g.lido = lido;
              outraestacao = lido && common::alteradaporoutraestacao(
                                         bnc(), QStringLiteral("CADASTRO DE CLIENTES"),
                                         db::SqlCondition{QStringLiteral("[CODIGO DO CLIENTE] = ?"), {f.codigo}}, *lido);
              r = gravacliente(bnc(), rsclientes, g, direitos, [this](const QString& codigo) { auditasalva(codigo); },
                               passo);
              if (r.recusa == RecusaGravacao::Conflito) return r.conflito;
              return std::nullopt;
            },
            [&] {
              abrecliente(rsclientes, bnc(), f.codigo);
              preenchercli();
            },
            rotulos()))
      return;
    if (r.recusa == RecusaGravacao::Nenhuma) {
      t[0]->setText(r.codigo);
      // What another station changed meanwhile in other fields was kept:
      // the user is told, and the screen shows the client as it now stands.
      const QStringList outros = outraestacao && !r.novo
                                     ? common::alteradosdepois(*g.lido, db::loadedRow(rsclientes), r.conflito, rotulos())
                                     : QStringList{};
      if (!outros.isEmpty()) {
        common::avisaalteradosdepois(outros);
        preenchercli();
      } else {
        tela_.loaded(r.codigo, r.gravado);
      }
    } else {
      common::exibemensagem(mensagemrecusa(r.recusa));
    }
  } catch (const std::exception& e) {
    const auto* numerado = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(
        QStringLiteral("Erro: %1 Na Linha %2 O registro não foi Salvo! %3")
            .arg(numerado ? numerado->number() : 5)
            .arg(passo)
            .arg(platform::errorText(e)),
        ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg);
  }
}

}  // namespace registers
