// The posts register: what entering and leaving its fields does, the code
// look-up with the copy from the client register, the panel of posts with
// the same name or CNPJ, the discount's limit and release, and the searches.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>

#include "common/cnpj_cpf.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/twips.h"
#include "registers/cadastro1/cadastro1.h"
#include "registers/post_reports_record.h"
#include "registers/register_values.h"
#include "registers/registers_state.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"
#include "security/search.h"

namespace registers {

namespace {

void poenacaixa(QComboBox* lista, const QString& valor, int letras) {
  for (int i = 0; i < lista->count(); ++i)
    if (letras ? lista->itemText(i).left(letras) == valor : lista->itemText(i) == valor) {
      lista->setCurrentIndex(i);
      return;
    }
}

}  // namespace

// ---- entering and typing

void cadastro1::t_GotFocus(int Index) {
  avul->setEnabled(Index != 0);
  if (Index == 0 && t[0]->text().isEmpty()) {
    try {
      proposto_ = codigopropostodeposto(common::bnc5(), common::bnc());
      t[0]->setText(proposto_);
    } catch (const db::DbError& erro) {
      common::exibemensagem(erro.description());
    }
  }
  t[Index]->selectAll();
}

void cadastro1::t_Change(int Index) {
  if (Index == 19 && t[19]->text().size() == 5) t[19]->setEnabled(false);
}

void cadastro1::l_DblClick(int Index) {
  if (Index != 10) return;
  t[19]->setEnabled(true);
  t[19]->setFocus();
}

// ---- leaving

void cadastro1::t_LostFocus(int Index) {
  QLineEdit* caixa = t[Index];
  if (Index != 32 && Index != 33) {
    QString s = caixa->text();
    caixa->setText(common::padronizatexto(s));
  }
  const QString s = caixa->text();
  try {
    switch (Index) {
      case 0:
        procuracodigo();
        break;
      case 6: {
        if (s.isEmpty()) break;
        const std::optional<QString> codigo = municipiodoposto(common::bnc(), s, t[7]->text(), t[5]->text());
        if (!codigo) {
          t[6]->clear();
          t[15]->clear();
          t[6]->setEnabled(true);
          t[6]->setFocus();
          common::exibemensagem(QStringLiteral("Estado e Cidade Não Cadastrados Impossivel Continuar!!"));
        } else {
          t[15]->setText(*codigo);
        }
        break;
      }
      case 2:
        if (s.isEmpty()) t[2]->setText(QStringLiteral("CLIENTE"));
        break;
      case 9:
      case 20:
        if (!s.contains(u'-')) caixa->setText(common::aplicamascara(s, QStringLiteral("@@@@@-@@@@")));
        break;
      case 10:
        if (s.isEmpty() || s == QLatin1String("SEM FAX"))
          caixa->setText(QStringLiteral("SEM FAX"));
        else if (!s.contains(u'-'))
          caixa->setText(common::aplicamascara(s, QStringLiteral("@@@@@-@@@@")));
        break;
      case 11:
      case 14: {
        QString data = s;
        common::formatadata(data);
        if (Index == 14 && data.isEmpty()) data = ui::clock().today().toString(QStringLiteral("dd/MM/yyyy"));
        caixa->setText(data);
        break;
      }
      case 19: {
        const QString contrato = codigodeposto(s);
        caixa->setText(contrato);
        abreposto(rspostos(), common::bnc5(), t[0]->text());
        if (rspostos().count() > 0) {
          rspostos().moveFirst();
          const QVariant guardado = rspostos().value(QStringLiteral("CONTRATO"));
          if (!guardado.isNull() && !db::toText(guardado).isEmpty() && db::toText(guardado) == contrato) break;
        }
        if (contrato.isEmpty()) break;
        if (!nomedovendedor(common::bnc(), contrato)) {
          common::exibemensagem(QStringLiteral("Não Cadastrado"));
          caixa->clear();
          caixa->setEnabled(true);
          caixa->setFocus();
        } else {
          t[16]->setFocus();
        }
        break;
      }
      case 8:
        if (!s.contains(u'-') && s.size() > 5) caixa->setText(common::aplicamascara(s, QStringLiteral("@@@@@-@@@")));
        break;
      case 12: {
        if (!s.isEmpty()) {
          QString numero = s;
          const QString cnpj = common::formatacnpj(numero);
          caixa->setText(cnpj);
          if (cnpj.isEmpty()) common::exibemensagem(QStringLiteral("Cnpj Ou CPF Inválido!"));
        }
        if (!caixa->text().isEmpty()) mostrarepetidos(QStringLiteral("CGC"), caixa->text());
        break;
      }
      case 13:
        if (!s.contains(u'.')) caixa->setText(common::aplicamascara(s, QStringLiteral("@@@.@@@.@@@.@@@")));
        break;
      case 1:
        if (!s.isEmpty()) mostrarepetidos(QStringLiteral("CLIENTE"), s);
        break;
      default:
        break;
    }
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

void cadastro1::procuracodigo() {
  const QString codigo = codigodeposto(t[0]->text());
  t[0]->setText(codigo);
  common::shared().codigoselecionado = codigo;
  abreposto(rspostos(), common::bnc5(), codigo);
  if (rspostos().count() > 0) {
    preenchecli();
  } else {
    common::limpatela(*this);
    lido_.opened(codigo);
    if (const std::optional<Cliente> cliente = codigo.isEmpty() ? std::nullopt : lecliente(common::bnc(), codigo)) {
      if (common::confirma(QStringLiteral("Este Número ja esta no Cadastro de Clientes deseja copia-lo??"))) preenchercli(*cliente);
    }
    t[0]->setText(codigo);
  }
  carregaabas(codigo);
}

void cadastro1::preenchercli(const Cliente& c) {
  const FichaPosto f = fichadocliente(c);
  auto caixa = [this](int indice, const QString& valor) { return [this, indice, &valor] { t[indice]->setText(valor); }; };
  // Field by field in the order of the client's columns, each a step of its
  // own: a failing one is reported and the copy goes on with the next.
  const std::function<void()> passos[] = {
      caixa(1, f.cliente),
      caixa(2, f.ativo),
      caixa(3, f.responsavel),
      caixa(4, f.endereco),
      caixa(5, f.bairro),
      caixa(7, f.estado),
      caixa(6, f.cidade),
      caixa(8, f.cep),
      caixa(27, f.ddd1),
      caixa(9, f.telefone1),
      caixa(22, f.ramal),
      [&] {
        C->setCurrentIndex(0);
        if (!f.fonte.isEmpty()) poenacaixa(C, f.fonte, 0);
      },
      caixa(11, f.aniversario),
      caixa(12, f.cnpj),
      caixa(13, f.inscricaoestadual),
      caixa(14, f.dataatualizacao),
      [&] {
        if (!f.vendedor.isEmpty()) poenacaixa(c1, f.vendedor, 5);
      },
      caixa(17, f.area),
      [&] { obs->setPlainText(f.obs); },
      caixa(15, f.codigomunicipio),
      caixa(21, f.numero),
      caixa(23, f.complemento),
      caixa(31, f.inscricaomunicipal),
  };
  ui::StepRunner copia;
  int passo = 0;
  for (const std::function<void()>& p : passos) copia.step(passo += 10, p);
  copia.run([](int step, const platform::NumberedError& erro) {
    ui::dialogs().msgBox(QStringLiteral("Erro %1 na Linha: %2 - %3").arg(erro.number()).arg(step).arg(platform::errorText(erro)),
                         ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg);
    return ui::StepRunner::next();
  });
}

void cadastro1::C2_LostFocus() {
  const QString regiao = C2->currentText();
  if (regiao.trimmed().isEmpty()) return;
  try {
    const std::optional<QString> descricao = descricaodaregiao(common::bnc5(), regiao);
    if (!descricao)
      t[30]->clear();
    else if (t[30]->text().isEmpty())
      t[30]->setText(*descricao);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

// ---- the panel of posts with the same name or CNPJ

void cadastro1::mostrarepetidos(const QString& coluna, const QString& valor) {
  if (postocadastrado(common::bnc5(), t[0]->text())) return;
  abrepostoscom(dados_, common::bnc5(), coluna, valor);
  const int n = dados_.count();
  if (n == 0) return;
  navegacao->setVisible(n > 1);
  if (n == 1) OK->setFixedWidth(ui::twips(5295));
  dados_.moveFirst();
  mostralinha();
  p->adjustSize();
  p->move((width() - p->width()) / 2, (height() - p->height()) / 2);
  p->show();
  p->raise();
  OK->setFocus();
}

void cadastro1::mostralinha() {
  if (dados_.eof() || dados_.bof()) return;
  auto texto = [this](const char* coluna) {
    const QVariant v = dados_.value(QString::fromUtf8(coluna));
    return v.isNull() ? QString() : db::toText(v);
  };
  pcliente->setText(texto("CLIENTE"));
  pendereco->setText(texto("ENDEREÇO"));
  pcgc->setText(texto("CGC"));
  pinscricao->setText(texto("INCESTAT"));
  pcodigo->setText(texto("CODIGO DO CLIENTE"));
}

void cadastro1::OK_Click() {
  t[2]->setFocus();
  OK->setFixedWidth(ui::twips(2655));
  p->hide();
}

// ---- the discount

void cadastro1::checadesconto() {
  if (M->text().isEmpty()) M->setText(QStringLiteral("0"));
  if (numerododesconto(M->text()) > DescontoMaximo) {
    common::exibemensagem(QStringLiteral("Desconto Máximo Permitido até 60%"));
    M->setText(QStringLiteral("0"));
    M->setFocus();
  }
  try {
    abreposto(rspostos(), common::bnc5(), t[0]->text());
    if (rspostos().count() == 0) return;
    rspostos().moveFirst();
    const QVariant guardado = rspostos().value(QStringLiteral("desconto"));
    if (guardado.isNull() || db::toText(guardado).isEmpty()) return;
    if (numerododesconto(db::toText(guardado)) == numerododesconto(M->text())) return;
    const QString senha = ui::dialogs().passwordBox(QStringLiteral("Entre a Senha!"), common::shared().titulomsg);
    if (!security::confereliberacao(senha, common::instalacao().senhadesconto)) M->setText(db::toText(guardado));
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

// ---- searches

void cadastro1::spe_Click() {
  t[0]->setText(common::pesquisarapida(t[0]));
  t_LostFocus(0);
  t[0]->setFocus();
}

void cadastro1::consult_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Entrou em pesquisar "), windowTitle(),
                        QStringLiteral("False"));
  security::resetPedidopesquisa();
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre4");
  pedido.tabela = QStringLiteral("CADASTRO DE POSTOS");
  // Opens on no post: the user's conditions find them.
  pedido.abertura = db::SqlCondition{QStringLiteral("[CODIGO DO CLIENTE] = ?"), {QStringLiteral("")}};
  // A post deleted from the search goes as from the register: with its
  // audit row, and never one with orders (the register asks about those).
  pedido.excluir = [this](const QVariant& chave) {
    const QString codigo = db::toText(chave);
    if (postotempedidos(common::bnc5(), codigo)) throw std::runtime_error("o posto tem pedidos");
    bool pedidosdepois = false;
    excluiposto(
        common::bnc5(), codigo, false,
        [&] {
          security::gravaevento(security::usuario().usuariologado, QStringLiteral("Exclui Cliente: ") + codigo + QStringLiteral(" : "),
                                windowTitle(), QStringLiteral("false"));
        },
        std::nullopt, nullptr, &pedidosdepois);
    if (pedidosdepois) throw std::runtime_error("o posto tem pedidos");
  };
  ui::forms().show(QStringLiteral("pesquisa"), ui::ShowMode::Free);
}

}  // namespace registers
