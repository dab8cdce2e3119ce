// Loading a topic quote (procli), the client and salesman of the header
// (CARREGARCLIENTEAVULSO), the grids of the quote in hand and the client's
// approval figures.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "registers/client_record.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/avulsos2/avulsos2_rtf.h"
#include "sales/quote_boxes.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/topic_quote_record.h"
#include "sales/vendedor_record.h"

namespace sales {

namespace {

// The stored text into its box: RTF, or a text kept before as HTML or plain.
void textorico(QTextEdit* caixa, const QString& texto) {
  if (lertf(*caixa->document(), texto)) return;
  // Plain text comes last: it is shown as written, while text with tags must be read as HTML or
  // the tags would appear.
  if (Qt::mightBeRichText(texto))
    caixa->setHtml(texto);
  else
    caixa->setPlainText(texto);
}

}  // namespace

// Five is a minimum width: "42" becomes "00042" and "1234567" keeps its seven digits. Text that is
// not a whole number, or is negative, comes back exactly as given.
QString avulsos2::cincodigitos(const QString& texto) {
  bool ok = false;
  const qint64 n = texto.trimmed().toLongLong(&ok);
  return ok && n >= 0 ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : texto;
}

// Lists the quote's topics without kTopicoDespesas. In SQL a null topic number fails the <> test
// too, so such rows are also left out.
void avulsos2::apontatopicos(const QString& codigo) {
  data1->setRecordSource(QStringLiteral("SELECT * FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ? "
                                        "AND [NUMERO ITEM] <> ? ORDER BY [NUMERO ITEM]"),
                         {codigo, kTopicoDespesas});
  data1->refresh();
}

// Points every grid at one quote. orcam1 gets the items of all its listed topics, so a caller
// wanting a single topic must call mostraitensdotopico afterwards.
void avulsos2::apontagrades(const QString& codigo) {
  orcam1->setRecordSource(
      QStringLiteral("SELECT * FROM [produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] <> ? ORDER BY [NUMERO ITEM], id"),
      {codigo, kTopicoDespesas});
  orcam1->refresh();
  apontatopicos(codigo);
  data2->setRecordSource(QStringLiteral("SELECT * FROM [observacoes no corpo] WHERE orcamento = ? ORDER BY id"), {codigo});
  data2->refresh();
  data3->setRecordSource(QStringLiteral("SELECT * FROM [observacoes no rodape] WHERE orcamento = ? ORDER BY id"), {codigo});
  data3->refresh();
  // Items are summed per service, description and unit price: quantities 2 and 3 at 10.00 make one
  // row of 5, while the same service at 12.00 gets its own row.
  topico->setRecordSource(QStringLiteral("SELECT ORCAMENTO, SERVICO, DESCRICAO, UNITARIO, SUM(QUANTIDADE) AS quantidade "
                                         "FROM [produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] <> ? "
                                         "GROUP BY SERVICO, UNITARIO, ORCAMENTO, DESCRICAO ORDER BY SERVICO, DESCRICAO"),
                          {codigo, kTopicoDespesas});
  topico->refresh();
}

// Fills the form in layers: the client's defaults first, then the stored header over them, then a
// record of what was loaded, and the grids last.
void avulsos2::procli() {
  if (t[0]->text().trimmed().isEmpty()) return;
  t[0]->setText(cincodigitos(t[0]->text()));
  common::Shared& sh = common::shared();
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  registers::abrecliente(rsclientes, common::bnc(), t[0]->text());
  // Taken before CARREGARCLIENTEAVULSO, which may select another number, so that header,
  // remembered rows and grids are all read under one key.
  const QString chave = codigo().value_or(QString());

  if (rsclientes.count() == 0) {
    common::exibemensagem(QStringLiteral("Cliente não cadastrado!!"), 48);
    // The typed code is set aside while the form is cleared and then put back, so the user can
    // correct it. The remembered rows are dropped as they belong to the quote shown before.
    const QString guardado = t[0]->text();
    t[18]->clear();
    chs[1]->setChecked(true);
    common::limpatela(*this);
    esquecelinhas();
    t[0]->setText(guardado);
    // "0" is neither of the modes that select a number, so the next client loaded leaves the
    // number as it is.
    sh.opcaoform = QStringLiteral("0");
    apontagrades(chave);
    return;
  }

  // Must come before the header is shown: it writes the client's own salesman, which the quote's
  // stored one then replaces.
  CARREGARCLIENTEAVULSO();
  const db::LoadedRow registro = leregistrotopico(common::bnc7(), chave);
  const std::optional<CabecalhoTopico> c = lecabecalhotopico(common::bnc7(), chave);
  if (c) {
    t[1]->setText(c->condicoes);
    t[11]->setText(c->validade);
    t[12]->setText(c->prazoentrega);
    t[3]->setText(c->contato);
    t[13]->setText(c->garantia);
    textorico(RichTextBox1[0], c->cabecalho);
    textorico(RichTextBox1[1], c->rodape);
    t[18]->setText(c->vendedor);
    desconto->setText(textonumero(c->desconto));
    l1->setText(c->nomevendedor);
    t[2]->setText(c->pedido);
    t[7]->setText(c->pedido);
    // A missing format selects the second option. Otherwise 1 to 5 map to chs[0] to chs[4], so 3
    // checks chs[2]; a number outside that range changes nothing.
    if (!c->formato)
      chs[1]->setChecked(true);
    else if (*c->formato >= 1 && *c->formato <= 5)
      chs[*c->formato - 1]->setChecked(true);
    Label7->setText(c->usuario);
    Label3->setText(c->alteracao.isValid() ? c->alteracao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    TOTAL->setText(c->total ? textonumero(c->total->toDouble()) : QStringLiteral("0"));
    estado().orcamentofechado = c->fechado;
    Check1->setChecked(c->fechado);
    m[8]->setText(c->valordesconto ? textonumero(c->valordesconto->toDouble()) : QStringLiteral("0"));
    m[3]->setText(c->mediadesconto ? textonumero(db::Money::fromDouble(*c->mediadesconto).toDouble()) : QStringLiteral("0"));
    Command8->setEnabled(!c->padrao);
    // The carrier entry of the stored code; the blank one when none matches.
    int indice = 0;
    if (!c->transportadora.isEmpty())
      for (int i = 1; i < cb1->count(); ++i)
        if (cb1->itemText(i).left(5) == c->transportadora) {
          indice = i;
          break;
        }
    cb1->setCurrentIndex(cb1->count() ? indice : -1);
  } else {
    // No header is stored under this key, so its boxes are emptied. The salesman in t[18] is left
    // out of the list and stays as the client's record gave it.
    for (int i : {11, 12, 13, 3, 2, 1}) t[i]->clear();
    desconto->setText(QStringLiteral("0"));
    m[3]->setText(QStringLiteral("0"));
    if (cb1->count()) cb1->setCurrentIndex(0);
    chs[0]->setChecked(false);
  }
  // Has to follow the filling of the boxes, because tomalinhas reads them back from the screen.
  tomalinhas(chave, c ? c->lido : db::LoadedRow{}, registro);
  apontagrades(chave);
}

// Remembers both rows in two forms: as read from the database, and as the form's own boxes give
// them back. The second already includes the formatting done on the way to the screen, so an
// untouched box yields the same value again.
void avulsos2::tomalinhas(const QString& chave, const db::LoadedRow& cabecalho, const db::LoadedRow& registro) {
  cabecalholido_.loaded(chave, cabecalho);
  registrolido_.loaded(chave, registro);
  // The user the header shows, who the save puts in place of that user.
  GravacaoTopico g = gravacaodatela();
  g.usuario = Label7->text();
  // A row that was not stored has nothing shown from it, so its remembered columns are left empty.
  cabecalhomostrado_ = cabecalho.stored ? colunascabecalho(g) : db::ColumnValues{};
  registromostrado_ = registro.stored ? colunasregistro(g) : db::ColumnValues{};
}

// Called after an item is saved, when a header or register row missing at loading may exist. Just
// those missing rows are read now; one that was stored at loading stays as it was read. The key
// test keeps a row of another quote from being mixed in.
void avulsos2::seguelinhas() {
  const std::optional<QString> chave = codigo();
  if (!chave) return;
  if (cabecalholido_.key == *chave && !cabecalholido_.row.stored)
    if (const std::optional<CabecalhoTopico> c = lecabecalhotopico(common::bnc7(), *chave)) cabecalholido_.row = c->lido;
  if (registrolido_.key == *chave && !registrolido_.row.stored) registrolido_.row = leregistrotopico(common::bnc7(), *chave);
}

void avulsos2::esquecelinhas() {
  cabecalholido_ = {};
  registrolido_ = {};
  cabecalhomostrado_.clear();
  registromostrado_.clear();
}

// Needs rsclientes already open on the client, as procli leaves it; otherwise it returns with the
// boxes and opcaoform unchanged.
void avulsos2::CARREGARCLIENTEAVULSO() {
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (!rsclientes.isOpen() || rsclientes.eof()) return;
  common::Shared& sh = common::shared();
  t[5]->setText(rsclientes[1].text());
  valorbase = rsclientes["desconto"].toDouble();
  if (rsclientes["vendedor"].text().isEmpty()) {
    t[18]->clear();
    l1->clear();
  } else {
    t[18]->setText(cincodigitos(rsclientes["vendedor"].text()));
    if (const std::optional<Vendedor> v = levendedor(common::bnc(), t[18]->text()))
      l1->setText(v->nome.isEmpty() ? QStringLiteral("SEM O NOME DO VENDEDOR") : v->nome);
  }
  QString& numeroorcamento = core::startup().numeroorcamento;
  // Mode "1" selects the number after the client's last topic quote: 17 gives 18. An empty, zero
  // or negative one gives 1.
  if (sh.opcaoform == QLatin1String("1")) {
    const QString ultimo = rsclientes["topico"].text();
    if (!ultimo.isEmpty()) {
      numeroorcamento = ultimo;
      selecionanumero(int(valortexto(ultimo)) + 1);
      if (valortexto(ultimo) <= 0) selecionanumero(1);
    } else {
      selecionanumero(1);
    }
  } else if (sh.opcaoform == QLatin1String("2")) {
    // Mode "2" continues from the number held in the startup state instead, and selects the
    // current year: the list begins at 1990, so 2024 is row 34.
    selecionanumero(int(valortexto(numeroorcamento)) + 1);
    List2->setCurrentRow(ui::clock().today().year() - 1990);
  }
  // Any other mode holds for one call; after it the client's own numbering applies again.
  sh.opcaoform = QStringLiteral("1");
}

void avulsos2::mostraaprovacoes() {
  // Cleared before the figures are read, so a client without any leaves no numbers of the previous
  // one on screen.
  for (QLabel* l : {Label12, Label13, Label14, Label15}) l->clear();
  const Aprovacoes a = aprovacoesdocliente(common::bnc7(), t[0]->text(), QStringLiteral("ORCAMENTOS ENVIADOS TOPICOS"));
  if (a.naoaprovados + a.aprovados == 0) return;
  // Label13 takes the first figure there is. With 3 refused and 2 approved both labels are used;
  // with approvals alone they move up to Label13 and Label14 stays blank.
  if (a.naoaprovados > 0) {
    Label13->setText(QStringLiteral("Não aprovados: %1").arg(a.naoaprovados));
    if (a.aprovados > 0) Label14->setText(QStringLiteral("Aprovados: %1").arg(a.aprovados));
  } else {
    Label13->setText(QStringLiteral("aprovados: %1").arg(a.aprovados));
  }
  Label12->setText(QStringLiteral("Probablidade de Aprovação.: ") + a.probabilidade);
}

}  // namespace sales
