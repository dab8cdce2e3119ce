// The reload's later stretches: coupon, references and electronic status;
// cash registers, wallets and the cancelled flag; a service invoice's
// withholdings; the items; the recipient's registration indicator.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/note_reload_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/sql_condition.h"

namespace fiscal {
namespace {

// Keeps the box's own order, so a position found in this list is also the entry's index in the
// box; remontacaixas hands it straight to setCurrentIndex.
QStringList entradas(const QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

QStringList entradas(const QListWidget* l) {
  QStringList e;
  for (int i = 0; i < l->count(); ++i) e << l->item(i)->text();
  return e;
}

}  // namespace

void pedidos::remontafiscal(const db::RecordSet& n) {
  common::Shared& s = common::shared();
  const int tipo = s.tiponota;
  // caixa goes through escreve and mascara writes the m boxes. The two are numbered apart, so
  // caixa(46) and mascara(46) below fill different boxes.
  const auto caixa = [&](int i, const char* coluna, const QString& senulo = {}) { escreve(i, textoguardado(n[coluna], senulo)); };
  // A null arrives as "0,00" in an amount box and as "0" in any other, because textodacaixa never
  // leaves a number box empty.
  const auto mascara = [&](int i, const char* coluna) { m[i]->setText(textodacaixa(n[coluna], i)); };
  const auto marca = [&](QCheckBox* b, const char* coluna) { b->setChecked(n[coluna].toBool()); };
  const QString zero = QStringLiteral("0");

  if (tipo == 3 || tipo == 5) {
    // The coupon's model as its two stored characters, not looked up.
    Combo16->setEditText(textoguardado(n["mod"]));
    Text9->setText(textoguardado(n["necf"]));
    Text10->setText(textoguardado(n["ncoo"]));
    mascara(74, "vBCUFDest");
    mascara(73, "pICMSUFDest");
  }
  if (tipo == 4) {
    caixa(41, "nfesubstituida");
    marca(Check5, "zerariss");
    mascara(29, "valor total da nota");
    mascara(63, "valor total da nota");
    motivodasubstituicao(n);
  } else {
    mascara(29, "valor total da nota");
  }
  if (tipo == 1 || tipo == 3 || tipo == 5) {
    caixa(86, "data cce");
    caixa(85, "protocolo cce");
    caixa(52, "NDI");
    caixa(53, "DDI");
    caixa(54, "LOCAL DESEMBARACO");
    caixa(55, "UF DESEMBARACO");
    caixa(56, "DATA DESEMBARACO");
    caixa(57, "CODIGO EXPORTADOR");
    caixa(58, "nadi");
    caixa(59, "seqadi");
    caixa(60, "cfabricante");
    mascara(46, "vdescadi");
    // Box 41 serves two purposes: a service invoice keeps the invoice it replaces there, the goods
    // notes the note they refer to. Only here does a null show as "0".
    caixa(41, "nfref", zero);
    caixa(61, "chareferencia");
    marca(Check4, "importacao");
    caixa(44, "chaveacesso");
    if (tipo != 1) caixa(63, "cancelamento");
  }
  if (tipo == 4) caixa(81, "data envio");
  marca(Check1[0], "nfegerada");
  marca(Check1[2], "transmitida");
  caixa(45, "protocolo");
  // Copies what the line above has just written, so it has to come after it.
  escreve(82, texto(45));
  caixa(46, "autorizacao");
  // The test is for null alone, so an empty stored text enables it too. Nothing here disables it
  // again.
  if (!n["autorizacao"].isNull()) idanfe->setEnabled(true);
  s.acumulado1 = 0;
}

// Selects the entry matching the stored reason. A null takes the first entry, and a text that
// matches none is put in the edit field.
void pedidos::motivodasubstituicao(const db::RecordSet& n) {
  common::Shared& s = common::shared();
  const db::Value motivo = n["motivosubst"];
  if (motivo.isNull()) {
    Combo15->setCurrentIndex(0);
    return;
  }
  const QString guardado = motivo.text();
  // The counter is the shared one, so it leaves here holding the matching index, or the number of
  // entries when none matched.
  for (s.indiceaux = 0; s.indiceaux < Combo15->count(); ++s.indiceaux) {
    const QString item = Combo15->itemText(s.indiceaux);
    // A reason saved with only its first 20 characters still finds its longer entry. The first
    // match wins when two entries begin alike.
    if (guardado == item || guardado == item.left(20)) {
      Combo15->setCurrentIndex(s.indiceaux);
      return;
    }
  }
  // A reason typed freely stays as it was saved.
  Combo15->setEditText(guardado);
}

void pedidos::remontacaixas(const db::RecordSet& n) {
  // Box and column numbers are one apart: c[2] takes caixa1 and c[11] takes caixa10. Below,
  // List1[0] takes cart1 and List1[9] takes cart10. An empty list is passed over.
  for (int k = 2; k <= 11; ++k) {
    QComboBox* caixa = c[k];
    if (caixa->count() > 0)
      caixa->setCurrentIndex(entradadocodigo(entradas(caixa), n[QStringLiteral("caixa%1").arg(k - 1)].variant()));
  }
  for (int k = 1; k <= 10; ++k) {
    QListWidget* carteiras = List1[k - 1];
    if (carteiras->count() > 0)
      carteiras->setCurrentRow(entradadocodigo(entradas(carteiras), n[QStringLiteral("cart%1").arg(k)].variant()));
  }
  // The cancelled flag chosen as the user would: its handling runs even
  // when the option already stood there.
  const int cancelada = n["CANCELADA"].toBool() ? 4 : 5;
  // Read before setChecked, after which it would be true in either case. Qt signals a toggle only
  // when the state changes, so an option already chosen needs op_Click called by hand.
  const bool jaescolhida = op[cancelada]->isChecked();
  op[cancelada]->setChecked(true);
  if (jaescolhida) op_Click(cancelada);
  Label2->show();
}

// entradadostotais reads boxes 40 to 44 as required numbers, where an empty text raises error 13.
// Null columns must therefore reach them as zeros, which textodacaixa provides.
void pedidos::remontaretencoes(const db::RecordSet& n) {
  const auto mascara = [&](int i, const char* coluna) { m[i]->setText(textodacaixa(n[coluna], i)); };
  Check3->setChecked(n["issretido"].toBool());
  mascara(42, "valorinss");
  mascara(45, "valorissretido");
  mascara(40, "valordeducoes");
  escreve(50, textoguardado(n["codigoobra"], QStringLiteral("0")));
  escreve(51, textoguardado(n["art"], QStringLiteral("0")));
  mascara(41, "outrasretencoes");
  mascara(43, "descontoincondicionado");
  mascara(44, "descontocondicionado");
}

void pedidos::remontaitens(const db::RecordSet& n) {
  const int tipo = common::shared().tiponota;
  const common::IssuingCompany& e = common::empresa();
  const QString numero = tipo == 4 ? n["NUMERO DA NOTA"].text() : texto(11);
  // The note's working rows are replaced as a whole or not at all: a
  // failed procedure (told by the runner) leaves them as they were and the
  // reload goes on, a failed copy statement leaves them too and ends the
  // reload.
  repoeitensdanota(common::bnc(), tipo, numero, e,
                   [](const QString& chave, const QString& procedure, const common::ProcedureValues& valores) {
                     return common::executaprocedure(chave, procedure, valores);
                   });
  itensdanota(*Movimentos, texto(11), tipo);
  if (tipo == 4 && e.provedornfse != 1) {
    // These are the rows itensdanota has just loaded, so the grid must be filled first. The first
    // item's description stands for the whole invoice.
    db::RecordSet& itens = Movimentos->recordset();
    if (itens.count() > 0) {
      itens.moveFirst();
      escreve(49, itens[QStringLiteral("DESCRIÇÃO")].text());
    }
  }
}

// Sets Combo12 by position, so the order of its entries matters: ibscbsdanota later reads the
// first character of the chosen one. Without a current client, the choice and the label stay as
// they were.
void pedidos::verificaisento() {
  const db::RecordSet& cliente = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (!cliente.isOpen() || cliente.bof() || cliente.eof()) return;
  const db::Value ie = cliente[QStringLiteral("INCESTAT")];
  // Null and blank are kept apart: a null takes entry 2 and asks the user to check, while a blank
  // text takes entry 1, as "ISENTO" does.
  if (ie.isNull()) {
    Combo12->setCurrentIndex(2);
    Label27->setText(QStringLiteral("VERIFIQUE"));
  } else if (ie.text() == QLatin1String("ISENTO")) {
    Combo12->setCurrentIndex(1);
    Label27->clear();
    limpaisento(common::bnc(), cliente[QStringLiteral("CODIGO DO CLIENTE")].text());
  } else if (ie.text().trimmed().isEmpty()) {
    Combo12->setCurrentIndex(1);
    Label27->setText(ie.text());
  } else {
    Combo12->setCurrentIndex(0);
    Label27->setText(ie.text());
  }
}

}  // namespace fiscal
