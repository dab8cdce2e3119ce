/*
 * Keeps the register of delivery assistants by handing the shared form cadastrofrota its captions,
 * its query and its save and delete calls. The base drives the rest: "Ok" ends in grava, and a
 * double click on the list goes through escolhe, the delete right and the question before it
 * reaches exclui.
 */
#include "staff/cadajud.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "common/keys.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "security/rights.h"
#include "staff/form_parts.h"

namespace staff {

// The single empty label still creates t(0), without a caption and limited to 35 characters. monta
// has to run before the layout, because it creates Frame1 and Frame2.
cadajud::cadajud()
    : cadastrofrota(QStringLiteral("cadajud"), {.legenda = QStringLiteral("Ajudantes"),
                                                .quadrocadastro = QStringLiteral("Cadastro de Ajudantes"),
                                                .quadrolista = QStringLiteral("Ajudantes Já Cadastrados"),
                                                .rotulos = {QString()},
                                                .limites = {35},
                                                .pergunta = QStringLiteral("Deseja Excluir este Ajudante?"),
                                                .colunas = {{QStringLiteral("ajudante"), QStringLiteral("Nome do Ajudante")}},
                                                .releaoativar = true,
                                                .mostrabarraaofechar = false,
                                                .ajuda = true}) {
  ui::FormBuilder b(*this);
  monta(b);
  auto* tudo = new QGridLayout(this);
  tudo->addWidget(Frame1, 0, 0);
  tudo->addWidget(Frame2, 1, 0);
  resize(420, 440);
}

// exclui takes the name from column 0 of this result, so the name must stay the table's first
// column.
QString cadajud::consulta() const { return QStringLiteral("SELECT * FROM ajudantes"); }

Gravacao cadajud::grava() {
  return gravanome(common::bnc5(), Nomes::Ajudantes, t[0]->text(), permissao());
}

// Any current row is offered for deletion, a nameless one too: only the
// driver and vehicle registers pass over a row without its key.
bool cadajud::escolhe(db::RecordSet&) { return true; }

void cadajud::exclui(db::RecordSet& linha) { excluinome(common::bnc5(), Nomes::Ajudantes, linha[0].text()); }

}  // namespace staff
