// The item grid: in-place changes, reopening or deleting a line with its
// double click, and the copy of the lines to the clipboard.

#include <QCheckBox>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/amount_boxes.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

namespace {

// A number through the pattern "@@@.@@0,00": its text fills the five
// character places from the right, the pattern's other characters stay.
QString empadrao(const QString& numero) {
  // "12345" gives "123.450,00" and "7" gives "   . 70,00": the final "0,00" and the point belong
  // to the pattern and are never replaced.
  const QString padrao = QStringLiteral("@@@.@@0,00");
  QString r = padrao;
  qsizetype n = numero.size();
  for (qsizetype i = r.size() - 1; i >= 0; --i)
    if (r[i] == u'@') r[i] = n > 0 ? numero[--n] : u' ';
  // What did not fit in the five places goes in front: "1234567" fills them with 34567 and comes
  // out as "12345.670,00". For shorter text n is 0 here and nothing is added.
  return numero.left(n) + r;
}

}  // namespace

// Writes one changed cell straight to the item's record. It returns true only after the write; a
// refusal, text that is not a number or an exception gives false.
bool avulsos::alteracelula(int linha, const QString& campo, const QString& texto) {
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"), 48);
    return false;
  }
  if (estado().orcamentofechado) {
    common::exibemensagem(QStringLiteral("Orçamento Já foi Encerrado!"), 48);
    return false;
  }
  try {
    // The creator check and the release apply only to a quote with a stored header; lines of one
    // not saved yet change without them.
    if (temcabecalho) {
      if (const std::optional<OrcamentoLido> o = leorcamento(common::bnc7(), codigo()); o && somentequemfez(o->usuario)) {
        common::exibemensagem(mensagemcriador(o->usuario), 48);
        return false;
      }
      // A saved quote's line changes as on every other road of the quote.
      if (!mudancaliberada()) return false;
    }
    const db::RecordSet& rs = orcam1->recordset();
    // The row comes from the caller, so the item number is read from that row and not from the
    // recordset's current record.
    const qint64 item = db::toInteger(rs.valueAt(linha, rs.fieldIndex(QStringLiteral("NUMERO ITEM"))));
    // These columns are written as typed, so a REQUISICAO of "007" keeps its zeros. Any other
    // column must read as a number and goes as a double. The comparison ignores case because the
    // column names here are of mixed case.
    static const QStringList textos{QStringLiteral("DESCRICAO"), QStringLiteral("unidade"), QStringLiteral("ncm"),
                                    QStringLiteral("REQUISICAO")};
    QVariant valor = texto;
    if (!textos.contains(campo, Qt::CaseInsensitive)) {
      const std::optional<double> n = registers::numerocaixa(texto);
      if (!n) return false;
      valor = *n;
    }
    alteralinha(common::bnc7(), item, campo, valor);
    return true;
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(platform::errorText(e), ui::vbExclamation, windowTitle());
    return false;
  }
}

// Loads the line into the entry boxes, then offers to reopen a closed quote, and then to delete
// the line. Saying no to the deletion leaves the line in the boxes. The creator check comes before
// anything is loaded.
void avulsos::DBGrid1_DblClick() {
  EstadoOrcamentos& e = estado();
  const QString orcamento = codigo();
  std::optional<OrcamentoLido> o;
  if (temcabecalho) ui::resumeNext([&] { o = leorcamento(common::bnc7(), orcamento); });
  if (o && somentequemfez(o->usuario)) {
    common::exibemensagem(mensagemcriador(o->usuario), 48);
    return;
  }
  // The common way out: reloads the lines and puts the focus on the first entry box. Refusing to
  // reopen, the last confirmation or the release returns without it.
  const auto volta = [this] {
    ui::resumeNext([&] { apontalinhas(); });
    t1[0]->setFocus();
  };
  if (!DBGrid1->moveToCurrentRow()) return volta();

  const db::RecordSet& rs = orcam1->recordset();
  const auto moeda = [&rs](const char* c) { return ui::DataGrid::formatted(rs[c].variant(), QStringLiteral("###,##0.00")); };
  const auto numero = [&rs](const char* c) { return registers::textonumero(rs[c].variant(), QString()); };
  // Taken now, while the recordset stands on the clicked row; the deletion uses this copy after
  // the questions.
  const qint64 item = rs["NUMERO ITEM"].toInt();
  t1[0]->setText(rs["SERVICO"].text());
  t1[1]->setText(numero("QUANTIDADE"));
  t1[2]->setText(rs["DESCRICAO"].text());
  t1[4]->setText(rs["unidade"].text());
  t1[5]->setText(rs["ncm"].text());
  t1[3]->setText(rs["REQUISICAO"].text());
  M[4]->setText(moeda("ORIGINAL"));
  M[0]->setText(moeda("UNITARIO"));
  M[2]->setText(numero("DESCONTO"));
  M[5]->setText(numero("IPI"));
  M[1]->setText(moeda("SUBTOTAL"));

  // The answer defaults to no, and a yes still needs the release. Only then are the flag and
  // Check1 cleared together.
  if (e.orcamentofechado) {
    if (ui::dialogs().msgBox(QStringLiteral("Orçamento Fechado!! Deseja Abrir?"),
                             ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) != ui::vbYes)
      return;
    if (!security::liberaalteracao(0)) return;
    e.orcamentofechado = false;
    Check1->setChecked(false);
  }
  if (!security::direitos().podeexcluir) return volta();
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir Este Item?"), ui::vbYesNo | ui::vbQuestion,
                           common::shared().titulomsg) != ui::vbYes)
    return volta();
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  // The release is asked for only when bloqueioaplicativos is off and the quote has a stored
  // header. A quote reopened above counts as open by now, so it passes through this test too.
  if (!security::usuario().bloqueioaplicativos && !e.orcamentofechado && temcabecalho && !security::liberaalteracao(0)) return;
  try {
    // t1[0] still holds the line's SERVICO, loaded above, and names the deleted item in the event
    // text.
    excluilinha(common::bnc7(), item,
                QStringLiteral("Excluiu : ") + t1[0]->text() + QStringLiteral(" no Orçamento : ") + orcamento, windowTitle());
  } catch (const std::exception& ex) {
    ui::dialogs().msgBox(platform::errorText(ex), ui::vbExclamation, windowTitle());
    return volta();
  }
  ui::resumeNext([&] { apontalinhas(); });
  common::shared().etapa = 2;
  Timer1_Timer();
  volta();
}

// Copies the lines from the selected row to the last one as text separated by semicolons, under a
// heading made of the recordset's own field names. With row 2 selected out of five, rows 2, 3 and
// 4 are copied.
void avulsos::Command13_Click() {
  db::RecordSet& rs = orcam1->recordset();
  if (!rs.isOpen() || rs.count() == 0) return;
  // A negative row, as when none is selected, counts as the first, so the whole list is copied.
  const int primeira = std::max(0, DBGrid1->row());
  const auto nome = [&rs](const char* c) { return rs.fieldName(rs.fieldIndex(QString::fromLatin1(c))); };
  // A reference, not a copy: the text is built in the shared textoaux and remains there after the
  // clipboard has it.
  QString& texto = common::shared().textoaux;
  texto = nome("SERVICO") + u';' + nome("DESCRICAO") + u';' + nome("UNITARIO") + u';' + nome("QUANTIDADE") +
          QStringLiteral(";Sub-Total\r\n");
  const auto numero = [&rs](int linha, const char* c) {
    return empadrao(registers::textonumero(rs.valueAt(linha, rs.fieldIndex(QString::fromLatin1(c))), QString()));
  };
  const auto campo = [&rs](int linha, const char* c) {
    return db::toText(rs.valueAt(linha, rs.fieldIndex(QString::fromLatin1(c))));
  };
  for (int i = primeira; i < rs.count(); ++i)
    texto += campo(i, "SERVICO") + u';' + campo(i, "DESCRICAO") + u';' + numero(i, "UNITARIO") + u';' + numero(i, "QUANTIDADE") +
             u';' + numero(i, "SUBTOTAL") + QStringLiteral("\r\n");
  ui::shell().clearClipboard();
  ui::shell().setClipboardText(texto);
  // Returns to the first row, so a second copy without a new selection takes all the lines.
  rs.moveFirst();
  DBGrid1->setRow(0);
  common::exibemensagem(QStringLiteral("Pronto!!"), 48);
}

}  // namespace sales
