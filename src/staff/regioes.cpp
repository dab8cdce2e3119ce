/*
 * Runs the region register on the cadastrofrota base, with the code in t(0) and its description in
 * t(1). Leaving the code looks up its description, a save writes both fields, and choosing a row
 * copies it back into them. The rows are read by position, so the column order of the regioes
 * table binds: code, description, ID.
 */
#include "staff/regioes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "common/keys.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "security/rights.h"
#include "staff/form_parts.h"

namespace staff {

regioes::regioes()
    : cadastrofrota(QStringLiteral("regioes"), {.legenda = QStringLiteral("Cadastro Regiões"),
                                                .quadrocadastro = QStringLiteral("Regiões"),
                                                .quadrolista = QString(),
                                                .rotulos = {QStringLiteral("Região"), QStringLiteral("Descrição")},
                                                .limites = {15, 50},
                                                .botaook = QStringLiteral("OK"),
                                                .pergunta = QStringLiteral("Deseja Excluir?"),
                                                .centra = false,
                                                .setas = false}) {
  ui::FormBuilder b(*this);
  monta(b);
  auto* tudo = new QGridLayout(this);
  tudo->addWidget(Frame1, 0, 0);
  tudo->addWidget(Frame2, 1, 0);
  resize(560, 480);
}

QString regioes::consulta() const { return QStringLiteral("SELECT * FROM [regioes] ORDER BY ID"); }

void regioes::t_LostFocus(int Index) {
  cadastrofrota::t_LostFocus(Index);
  if (Index != 0 || t[0]->text().isEmpty()) return;
  // An invalid result means no description was found, and what stands in t(1) is kept; a found one
  // replaces it.
  const QVariant descricao = descricaoregiao(common::bnc5(), t[0]->text());
  if (descricao.isValid()) t[1]->setText(descricao.toString());
  recarrega();
}

Gravacao regioes::grava() {
  return gravaregiao(common::bnc5(), {t[0]->text(), t[1]->text()}, permissao());
}

bool regioes::escolhe(db::RecordSet& linha) {
  t[0]->setText(linha[0].text());
  t[1]->setText(linha[1].text());
  return true;
}

// The third column is the ID, so the deletion follows the chosen row and not the code in the
// field.
void regioes::exclui(db::RecordSet& linha) { excluiregiao(common::bnc5(), linha[2].toInt()); }

}  // namespace staff
