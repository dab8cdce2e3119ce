// The saves of the three levels and the double clicks on their lists,
// which pick a row and offer, to a user with the right to delete, to
// delete it with what depends on it, in one transaction.

#include <QLineEdit>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "finance/custo/custo.h"
#include "platform/db/data_control.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace finance {
namespace {

const QString kSemDireito = QStringLiteral("Você Não Esta Autorizado a Gravar!");

// The first of the boxes left empty gets its message and the focus: true
// when there was one.
bool vazio(const ui::ControlArray<QLineEdit>& T, std::initializer_list<std::pair<int, const char*>> exigidos) {
  for (const auto& [indice, mensagem] : exigidos) {
    if (!T[indice]->text().isEmpty()) continue;
    common::exibemensagem(QString::fromUtf8(mensagem));
    T[indice]->setFocus();
    return true;
  }
  return false;
}

void auditoria(const QString& codigo, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu ") + codigo + QStringLiteral(","), legenda,
                        QStringLiteral("false"));
}

// A question on two lines.
QString linhas(const char* primeira, const char* segunda) {
  return QString::fromUtf8(primeira) + QChar(13) + QString::fromUtf8(segunda);
}

}  // namespace

RecusaCusto custo::gravanivel(db::ScreenRow& tela, int caixa, const std::function<RecusaCusto(LinhaCusto*)>& grava) {
  const QString codigo = T[caixa]->text();
  LinhaCusto linha;
  RecusaCusto r = RecusaCusto::Nenhuma;
  // A save that stopped at a conflict the user reloaded or went back from
  // answers Conflito.
  common::gravaperguntando(
      tela.forSave(codigo),
      [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
        linha.lido = lido;
        r = grava(&linha);
        if (r == RecusaCusto::Nenhuma) tela.loaded(codigo, linha.linha);
        if (r != RecusaCusto::Conflito) return std::nullopt;
        return linha.conflito;
      },
      [&] { T_LostFocus(caixa); });
  return r;
}

void custo::Command1_Click() {
  if (vazio(T, {{0, "Digite o Código Por Favor!"}, {1, "Digite o Descrição Por Favor!"}})) return;
  try {
    const RecusaCusto r = gravanivel(nivel1_, 0, [&](LinhaCusto* l) {
      return gravaprimeironivel(common::bnc(), {T[0]->text(), T[1]->text()}, security::direitos().podegravar, l);
    });
    if (r == RecusaCusto::Conflito) return;
    if (r == RecusaCusto::SemDireitoGravar) {
      common::exibemensagem(kSemDireito);
      return;
    }
    listaprimeirosniveis(*dadosnivel1, T[0]->text());
  } catch (const std::exception& e) {
    registers::avisaerro(30, e);
  }
}

void custo::Command2_Click() {
  if (vazio(T, {{0, "Escolha um nível acima por favor!"}, {2, "Digite o Código Por favor!"}, {3, "Digite a Descrição Por Favor!"}}))
    return;
  try {
    const RecusaCusto r = gravanivel(nivel2_, 2, [&](LinhaCusto* l) {
      return gravasubnivel(common::bnc(), {T[0]->text(), T[2]->text(), T[3]->text(), tipomarcado()},
                           security::direitos().podegravar, l);
    });
    if (r == RecusaCusto::Conflito) return;
    if (r == RecusaCusto::SemDireitoGravar) {
      common::exibemensagem(kSemDireito);
      return;
    }
    T[2]->setFocus();
    listasubnivel(*dadosnivel2, T[2]->text());
  } catch (const std::exception& e) {
    registers::avisaerro(40, e);
  }
}

void custo::Command3_Click() {
  if (vazio(T, {{0, "Escolha um nivel acima Por favor!"},
                {2, "Escolha um nivel acima Por favor!"},
                {4, "Digite a Código Por Favor!"},
                {5, "Digite a Descrição Por Favor!"}}))
    return;
  const QString codigo = T[4]->text();
  try {
    const RecusaCusto r = gravanivel(centro_, 4, [&](LinhaCusto* l) {
      return gravacentrodecusto(common::bnc(), {T[0]->text(), T[2]->text(), codigo, T[5]->text()},
                                security::direitos().podegravar, l);
    });
    if (r == RecusaCusto::Conflito) return;
    if (r == RecusaCusto::SemDireitoGravar) {
      common::exibemensagem(kSemDireito);
      return;
    }
    T[4]->clear();
    T[5]->clear();
    T[4]->setFocus();
    listacentro(*dadoscentros, codigo);
  } catch (const std::exception& e) {
    registers::avisaerro(50, e);
  }
}

void custo::table3_DblClick() {
  if (!linhaescolhida(*table3)) return;
  const QString codigo = campo(*table3, 0);
  T[0]->setText(codigo);
  T[2]->setText(codigo.isEmpty() ? QString() : codigo + u'.');
  T[1]->setText(campo(*table3, 1));
  try {
    listasubniveis(*dadosnivel2, codigo);
    centrosdoprimeirosubnivel(codigo);
    if (!security::direitos().podeexcluir) return;
    if (!pergunta(linhas("Deseja Excluir Este Nível?", "Inclui Excluir os Sub-Niveis e Centro de Custo Dependentes"))) return;
    if (!pergunta(QStringLiteral("Confirme?"))) return;
    excluiprimeironivel(common::bnc(), codigo, [&] { auditoria(codigo, windowTitle()); });
  } catch (const std::exception& e) {
    // Nothing was deleted.
    registers::avisaerro(60, e);
  }
  try {
    for (db::DataControl* d : {dadosnivel1, dadosnivel2, dadoscentros}) d->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(61, e);
  }
}

void custo::table2_DblClick() {
  if (!linhaescolhida(*table2)) return;
  const QString primeiro = campo(*table2, 0);
  const QString nivel = campo(*table2, 1);
  T[2]->setText(nivel);
  T[4]->setText(nivel.isEmpty() ? QString() : nivel + u'.');
  T[3]->setText(campo(*table2, 2));
  const db::RecordSet& rs = *table2->recordset();
  mostratipo(tipodonivel(db::toFlag(rs.valueAt(table2->row(), 3)), db::toFlag(rs.valueAt(table2->row(), 4))));
  try {
    listacentros(*dadoscentros, primeiro, nivel, true);
    if (!security::direitos().podeexcluir) return;
    if (!pergunta(linhas("Deseja Excluir Este Sub-Nivel?", "Inclui Excluir os Centro de Custo Dependentes"))) return;
    if (!pergunta(QStringLiteral("confirme!"))) return;
    excluisubnivel(common::bnc(), nivel);
  } catch (const std::exception& e) {
    registers::avisaerro(70, e);
  }
  try {
    for (db::DataControl* d : {dadoscentros, dadosnivel2}) d->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(71, e);
  }
}

void custo::table1_DblClick() {
  if (!linhaescolhida(*table1)) return;
  const QString codigo = campo(*table1, 2);
  T[4]->setText(codigo);
  T[5]->setText(campo(*table1, 3));
  if (!security::direitos().podeexcluir) return;
  if (!pergunta(QStringLiteral("Deseja Excluir Este Centro de Custo!"))) return;
  if (!pergunta(QStringLiteral("Confirme?"))) return;
  try {
    excluicentrodecusto(common::bnc(), codigo, [&] { auditoria(codigo, windowTitle()); });
    dadoscentros->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(80, e);
  }
}

}  // namespace finance
