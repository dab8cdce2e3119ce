/*
 * Runs the driver register on the shared cadastrofrota base: the constructor hands over captions,
 * limits and switches, and the overrides supply the query, the save and the deletion. grava keeps
 * the name it saves in salvo_, which salvou then writes to the audit trail, so grava has to run
 * first.
 */
#include "staff/motoristas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "staff/form_parts.h"

namespace staff {

// The limit of 35 characters is the width of the motorista column, so a name that fits the field
// fits the table.
motoristas::motoristas()
    : cadastrofrota(QStringLiteral("motoristas"), {.legenda = QStringLiteral("Motoristas"),
                                                   .quadrocadastro = QStringLiteral("Cadastro de Motoristas"),
                                                   .quadrolista = QStringLiteral("Motoristas Já Cadastrados"),
                                                   .rotulos = {QStringLiteral("Motorista")},
                                                   .limites = {35},
                                                   .pergunta = QStringLiteral("Deseja Excluir este Motorista?"),
                                                   .auditoria = true,
                                                   .releaoativar = true}) {
  ui::FormBuilder b(*this);
  monta(b);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("Cadastrar Ajudantes"));
  b.onClick(Command2, &motoristas::Command2_Click);
  auto* tudo = new QGridLayout(this);
  tudo->addWidget(Frame1, 0, 0);
  tudo->addWidget(Frame2, 1, 0);
  tudo->addWidget(Command2, 2, 0, Qt::AlignLeft);
  resize(460, 460);
}

QString motoristas::consulta() const { return QStringLiteral("SELECT * FROM motoristas"); }

Gravacao motoristas::grava() {
  // Copied before the write, so that the audit line names what was saved whatever the field shows
  // afterwards.
  salvo_ = t[0]->text();
  return gravanome(common::bnc5(), Nomes::Motoristas, salvo_, permissao());
}

void motoristas::salvou() {
  if (!salvo_.isEmpty())
    audita(*this, QStringLiteral("Salvou ") + salvo_);
}

// A driver row has no numeric key: its first column, the name, identifies the row to delete.
void motoristas::exclui(db::RecordSet& linha) { excluinome(common::bnc5(), Nomes::Motoristas, linha[0].text()); }

void motoristas::Command2_Click() { ui::forms().show(QStringLiteral("cadajud"), ui::ShowMode::Modal); }

}  // namespace staff
