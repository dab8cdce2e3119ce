// The billing worklist of the note form, the client checks of a billing
// and the swap of a linked client for its billing company.

#include <time.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTimer>

#include "fiscal/billing_record.h"
#include "pedidos_fixture.h"
#include "platform/db/database.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/widgets/floating_panel.h"
#include "fiscal/pedidos/worklist_view.h"
#include "platform/ui/widgets/twips.h"
#include "registers/register_values.h"

namespace {

using testpedidos::Nota;

// Fixture for the worklist. The helpers write requests to FATURAR ESTES and clients to the
// register, and the form is then driven by calling its handlers directly. A request written after
// the list was loaded shows up at the next CommandXPFree28_Click, so that click comes before any
// look at ListView1.
class Faturar : public Nota {
 protected:
  // Requests go through this connection and clients through bnc(). A statement sent to the wrong
  // one looks for its table in the other database.
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // The defaults, type 0 and not billed, describe a row the list shows, so a case that wants a
  // hidden row has to say so. The notifier and the seller are fixed in capitals or mixed case,
  // which lets the tests see that the list writes them in lower case.
  void aviso(const QString& orcamento, const QString& cliente, const QDateTime& data, int tipo = 0, bool faturado = false) {
    // The values follow the column list and not the parameter order: cliente comes second in the
    // signature but sixth here.
    bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, dataaviso, tipo, [avisado por], cliente, "
                                  "vendedor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {orcamento, faturado, data, tipo, QStringLiteral("ANA Maria"), cliente, QStringLiteral("JOAO")});
  }
  // The rows are read from top to bottom, so comparing the result checks the order as well as the
  // contents.
  QStringList lista() {
    QStringList r;
    for (int i = 0; i < f->ListView1->count(); ++i) r << f->ListView1->texto(i, 0);
    return r;
  }
  // Ticks are added to those already set, and a number that is not in the list is passed over in
  // silence. A refresh clears the ticks, so this has to follow the click that loads the list.
  void marca(const QString& orcamento) {
    for (int i = 0; i < f->ListView1->count(); ++i)
      if (f->ListView1->texto(i, 0) == orcamento) f->ListView1->marca(i, true);
  }
  // A client with every field a note needs; `ajuste` changes it.
  void completo(const QString& codigo, const QString& cnpj,
                const std::function<void(registers::FichaCliente&)>& ajuste = {}) {
    // ajuste runs after the defaults, so it can clear or replace any of them. An empty
    // std::function tests false and is skipped.
    testsupport::umcliente(codigo, QStringLiteral("CLIENTE ") + codigo, [&](registers::FichaCliente& c) {
      c.cnpj = cnpj;
      c.cep = QStringLiteral("01000-000");
      c.cidade = QStringLiteral("SAO PAULO");
      c.estado = QStringLiteral("SP");
      c.email = QStringLiteral("a@b.com");
      c.telefone = QStringLiteral("5555-1234");
      if (ajuste) ajuste(c);
    });
  }
  // Gives the CNPJ as the register hands it back, so a link built from it has the stored form. The
  // result is dereferenced at once, so the client must already exist.
  QString cgc(const QString& codigo) { return registers::lecliente(bnc(), codigo)->cgc; }
  // A column name cannot be bound as a parameter, so it is put into the statement's text while the
  // value and the code are bound. Writing straight to the table lets a case store a null or plain
  // blanks in one field and leave the rest of the client alone.
  void coluna(const QString& codigo, const QString& nome, const QVariant& valor) {
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [%1] = ? WHERE [CODIGO DO CLIENTE] = ?").arg(nome),
                  {valor, codigo});
  }
  // verificacliente takes no code: the client is handed over through the shared record set
  // rsclientes. Opening it again at each call picks up what coluna has just changed in the table.
  bool verifica(const QString& codigo) {
    registers::abrecliente(db::sharedRecordSet(QStringLiteral("rsclientes")), bnc(), codigo);
    return f->verificacliente();
  }
  // The result is in ascending order, so one missing field compares with a list of one number.
  // That also shows that boxes ticked by an earlier check were cleared.
  QList<int> marcadas() {
    QList<int> r;
    for (int i = 0; i < 12; ++i)
      if (f->Check8[i]->isChecked()) r << i;
    return r;
  }
};

// Eight requests, of which three belong in the list. The others are left out because they are
// billed, of type 1 or 2, of an unregistered client, or without a client.
TEST_F(Faturar, ListsTheUnbilledNoteRequestsOfRegisteredClientsNewestFirst) {
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME Extintores"));
  testsupport::umcliente(QStringLiteral("00002"), QStringLiteral("Beta"));
  aviso(QStringLiteral("0000124001"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
  aviso(QStringLiteral("0000224002"), QStringLiteral("00002"), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
  // The rows to be left out are dated 14 or 15 March, later than all the rows to be shown. One let
  // through by mistake would stand at the top and shift the row numbers used below.
  aviso(QStringLiteral("0000124003"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 14), QTime(0, 0)), 0, true);
  aviso(QStringLiteral("0000124004"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 14), QTime(0, 0)), 1);
  aviso(QStringLiteral("0000124005"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 14), QTime(0, 0)), 2);
  aviso(QStringLiteral("0000924006"), QStringLiteral("00009"), QDateTime(QDate(2024, 3, 14), QTime(0, 0)));
  // A code written in another case is the same client's; a row without one has none.
  testsupport::umcliente(QStringLiteral("C0003"), QStringLiteral("Gama"));
  // The cliente column holds c0003 while the register holds C0003. The row must be listed and must
  // also find its name, Gama.
  aviso(QStringLiteral("C000324007"), QStringLiteral("c0003"), QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
  // Inserted by hand because aviso fills the client column in each row it writes.
  bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, dataaviso, tipo) VALUES ('0000024008', ?, ?, 0)"),
                 {false, QDateTime(QDate(2024, 3, 15), QTime(0, 0))});
  f->CommandXPFree28_Click();
  // Newest first: 12, 11 and 10 March, which is neither the order of insertion nor that of the
  // numbers.
  EXPECT_EQ(lista(), (QStringList{"0000224002", "C000324007", "0000124001"}));
  EXPECT_EQ(f->ListView1->texto(1, 1), QStringLiteral("gama"));
  const auto* l = f->ListView1;
  // Row 2 is the oldest request. Its name, notifier and seller appear in lower case, and its date
  // keeps the time because it is not midnight.
  EXPECT_EQ((QStringList{l->texto(2, 1), l->texto(2, 2), l->texto(2, 3), l->texto(2, 4)}),
            (QStringList{"acme extintores", "10/03/2024 09:30:00", "ana maria", "joao"}));
  EXPECT_EQ(f->ListView1->texto(0, 2), QStringLiteral("12/03/2024"));
  EXPECT_TRUE(f->ListView1->marcadas().isEmpty());
}

// More clients than one look-up takes: each keeps its name.
TEST_F(Faturar, ManyClientsEachKeepTheirName) {
  // The numbers 0 to 1200 are padded to five digits and serve as client codes, so client 7 is
  // 00007 with the quote 0000724001.
  constexpr int Clientes = 1201;
  {
    // The transaction object lives in this inner block, so it is committed and gone before
    // notasafazer reads.
    db::Transaction t(bnc().database());
    for (int c = 0; c < Clientes; ++c) {
      const QString codigo = QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'));
      bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, ?)"),
                    {codigo, QStringLiteral("NOME ") + codigo});
      // Each request is one second later than the one before, so no two dates tie.
      bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, dataaviso, tipo, cliente) VALUES (?, ?, ?, 0, ?)"),
                     {codigo + QStringLiteral("24001"), false, QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(c), codigo});
    }
    t.commit();
  }
  const std::vector<fiscal::NotaAFazer> lidas = fiscal::notasafazer(bnc7());
  ASSERT_EQ(lidas.size(), size_t(Clientes));
  // The first five digits of the quote are the client's code, so each row tells which name it must
  // carry, whatever its place. The name is compared in its stored capitals: lower case belongs to
  // the list on the form, not to the record. ASSERT ends the test at the first wrong name.
  for (const fiscal::NotaAFazer& n : lidas) ASSERT_EQ(QStringLiteral("NOME ") + n.orcamento.left(5), n.cliente) << n.orcamento.toStdString();
}

// The notice date as the record reads it and as the list writes it, on
// either backend: seconds kept, midnight without its time, none blank.
class DatasDoAviso : public Faturar {};

TEST_F(DatasDoAviso, TheNoticeDateReadsAsStored) {
  struct Caso {
    const char* orcamento;
    QDateTime data;  // invalid: none stored
    const char* celula;
  };
  // Besides a plain date there are a leap day, the last second of a year and one second past
  // midnight. The last one shows that the time is dropped at exactly 00:00:00 and not merely when
  // it is small.
  const Caso casos[] = {
      {"0000124001", QDateTime(QDate(2024, 3, 10), QTime(9, 30, 5)), "10/03/2024 09:30:05"},
      {"0000124002", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), "29/02/2024"},
      {"0000124003", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), "31/12/1999 23:59:59"},
      {"0000124004", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)), "01/01/2024 00:00:01"},
      {"0000124005", QDateTime(), ""},
  };
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  for (const Caso& c : casos)
    if (c.data.isValid()) aviso(QString::fromLatin1(c.orcamento), QStringLiteral("00001"), c.data);
  // The dataaviso column is left out of the insert, which gives the fifth case its row without a
  // date.
  bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, tipo, [avisado por], cliente, vendedor) "
                                "VALUES ('0000124005', ?, 0, 'ANA Maria', '00001', 'JOAO')"),
                 {false});
  // The same rows are read twice, as records here and through the form below, so a wrong date can
  // be placed in the reading or in the writing of the cell.
  const std::vector<fiscal::NotaAFazer> lidas = fiscal::notasafazer(bnc7());
  f->CommandXPFree28_Click();
  ASSERT_EQ(lidas.size(), std::size(casos));
  ASSERT_EQ(f->ListView1->count(), int(std::size(casos)));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orcamento);
    // Rows are matched by quote number and not by position, since nothing here fixes where the
    // undated row stands.
    const auto n = std::find_if(lidas.begin(), lidas.end(), [&](const auto& l) { return l.orcamento == c.orcamento; });
    ASSERT_NE(n, lidas.end());
    EXPECT_EQ(n->dataaviso.isValid(), c.data.isValid());
    if (c.data.isValid()) {
      EXPECT_EQ(n->dataaviso, c.data);
    }
    // indexOf gives -1 for a quote that is not listed, so the assertion has to come before linha
    // is used as a row.
    const int linha = int(lista().indexOf(QString::fromLatin1(c.orcamento)));
    ASSERT_GE(linha, 0);
    const auto* l = f->ListView1;
    EXPECT_EQ((QStringList{l->texto(linha, 1), l->texto(linha, 2), l->texto(linha, 3), l->texto(linha, 4)}),
              (QStringList{"acme", c.celula, "ana maria", "joao"}));
    EXPECT_FALSE(l->marcada(linha));
  }
  // The dated rows newest first.
  QStringList datadas = lista();
  // The undated row is taken out before the order is compared, which leaves its place open. The
  // other four must run from 10 March 2024 back to 31 December 1999.
  datadas.removeAll(QStringLiteral("0000124005"));
  EXPECT_EQ(datadas, (QStringList{"0000124001", "0000124002", "0000124004", "0000124003"}));
}

// Under a clock with summer time: days whose offset changes (a midnight
// that never was, an hour that came twice) next to a plain day.
TEST_F(DatasDoAviso, TheNoticeDateKeepsTheLocalClockAcrossSummerTime) {
  // The clock's zone for this test alone, whatever way it ends.
  struct Fuso {
    // qgetenv gives a null array when TZ is not set and an empty one when it is set to nothing.
    // The destructor needs that difference to put back the exact state.
    QByteArray antes = qgetenv("TZ");
    Fuso() {
      qputenv("TZ", "America/Sao_Paulo");
      // The C library keeps the zone it last read, so a change of TZ counts for it only after
      // tzset. The destructor calls it again for the same reason.
      tzset();
    }
    ~Fuso() {
      if (antes.isNull())
        qunsetenv("TZ");
      else
        qputenv("TZ", antes);
      tzset();
    }
  } fuso;
  // These dates must be built after fuso, because a QDateTime in local time takes its offset from
  // the zone in force.
  const QDateTime datas[] = {
      QDateTime(QDate(2018, 11, 4), QTime(10, 15, 0)),  // summer time began at midnight
      QDateTime(QDate(2018, 11, 4), QTime(1, 30, 0)),   // just after the hour that never was on the clock
      QDateTime(QDate(2019, 2, 16), QTime(23, 30, 0)),  // the hour the clock went through twice
      QDateTime(QDate(2019, 2, 16), QTime(8, 0, 0)),
      QDateTime(QDate(2024, 3, 10), QTime(9, 30, 5)),
      QDateTime(QDate(2024, 3, 10), QTime(0, 0, 0)),
  };
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  // The last two digits of the quote are the date's position counted from 1: the first row is
  // 0000124001, the sixth 0000124006.
  int i = 0;
  for (const QDateTime& d : datas)
    aviso(QStringLiteral("00001240%1").arg(++i, 2, 10, QLatin1Char('0')), QStringLiteral("00001"), d);
  const std::vector<fiscal::NotaAFazer> lidas = fiscal::notasafazer(bnc7());
  ASSERT_EQ(lidas.size(), std::size(datas));
  for (const fiscal::NotaAFazer& n : lidas) {
    SCOPED_TRACE(n.orcamento.toStdString());
    // Goes back from the quote to its date: 0000124003 ends in 03, which is index 2. The order in
    // which the rows were read therefore does not matter.
    const QDateTime gravada = datas[n.orcamento.right(2).toInt() - 1];
    const QDateTime local(gravada.date(), gravada.time());
    // Two QDateTime values are equal when they are the same instant, so the clock's date and time
    // are compared on their own as well.
    EXPECT_EQ(n.dataaviso, local);
    EXPECT_EQ(n.dataaviso.date(), local.date());
    EXPECT_EQ(n.dataaviso.time(), local.time());
  }
}

TEST_F(Faturar, BaixarRemovesOnlyTheTickedNoteRequests) {
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  aviso(QStringLiteral("0000124001"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
  // The same quote once more, as type 1. It is not shown in the list, so ticking the quote must
  // not take it along.
  aviso(QStringLiteral("0000124001"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 10), QTime(0, 0)), 1);
  aviso(QStringLiteral("0000124002"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
  f->CommandXPFree28_Click();
  f->CommandXPFree27_Click();  // nothing ticked: nothing goes
  EXPECT_EQ(lista(), (QStringList{"0000124002", "0000124001"}));
  marca(QStringLiteral("0000124001"));
  f->CommandXPFree27_Click();
  EXPECT_EQ(lista(), QStringList{"0000124002"});
  // One row of the quote is left, the one of type 1. A delete that went by the quote number alone
  // would give 0 here.
  EXPECT_EQ(db::toInteger(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES] WHERE orcamento = ?"),
                                        {QStringLiteral("0000124001")})),
            1);
  marca(QStringLiteral("0000124002"));
  f->CommandXPFree27_Click();
  EXPECT_TRUE(lista().isEmpty());
}

// Each refresh shows the rows as they stand, all unticked and none
// selected: a row come in above the others, a row gone, a client renamed.
TEST_F(Faturar, AtualizarShowsTheRowsAfreshUnticked) {
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  aviso(QStringLiteral("0000124001"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
  aviso(QStringLiteral("0000124002"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
  f->CommandXPFree28_Click();
  marca(QStringLiteral("0000124001"));
  // Row 1 is 0000124001, now both ticked and current. After the refresh row 1 is 0000124002, so a
  // tick or a selection kept by position would land on another request.
  f->ListView1->setCurrentIndex(f->ListView1->model()->index(1, 0));
  aviso(QStringLiteral("0000124003"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 12), QTime(9, 5)));
  f->CommandXPFree28_Click();
  EXPECT_EQ(lista(), (QStringList{"0000124003", "0000124002", "0000124001"}));
  EXPECT_TRUE(f->ListView1->marcadas().isEmpty());
  EXPECT_TRUE(f->ListView1->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_EQ(f->ListView1->texto(0, 2), QStringLiteral("12/03/2024 09:05:00"));
  EXPECT_EQ(f->ListView1->texto(1, 2), QStringLiteral("11/03/2024"));

  bnc7().execute(QStringLiteral("DELETE FROM [FATURAR ESTES] WHERE orcamento = ?"), {QStringLiteral("0000124003")});
  // The request holds the client's code and not the name, so the new name can appear only if the
  // refresh reads the register again.
  coluna(QStringLiteral("00001"), QStringLiteral("CLIENTE"), QStringLiteral("ACME SA"));
  f->CommandXPFree28_Click();
  EXPECT_EQ(lista(), (QStringList{"0000124002", "0000124001"}));
  for (int i = 0; i < f->ListView1->count(); ++i) EXPECT_EQ(f->ListView1->texto(i, 1), QStringLiteral("acme sa"));
}

TEST_F(Faturar, TheFrameUnfoldsUnderTheMouseExceptOnAnNfce) {
  // The event goes straight to the widget, so the real pointer plays no part, and sendEvent
  // returns after the handler has run. The geometry can be read at once.
  auto mover = [this](QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  };
  // Folded at the header's right edge, in the room its first rows keep
  // free there; unfolded to the left from the same edge.
  const QPoint canto = f->GroupXPFree4->mapTo(f, QPoint(f->GroupXPFree4->width(), 0));
  const QRect dobrado = f->grfd->geometry();
  // canto lies one pixel past the group's right edge, while QRect::topRight is the last pixel
  // inside the frame. Hence the step of one.
  EXPECT_EQ(dobrado.topRight(), canto - QPoint(1, 0));
  EXPECT_EQ(dobrado.width(), ui::twips(2535));
  EXPECT_LT(dobrado.height(), ui::twips(1695));
  mover(f->grfd);
  // The right edge stays put, so the left one is canto.x() less the unfolded width.
  EXPECT_EQ(f->grfd->geometry(), QRect(canto.x() - ui::twips(7815), canto.y(), ui::twips(7815), ui::twips(3615)));
  mover(f->PAN0);
  EXPECT_EQ(f->grfd->geometry(), dobrado);
  f->close();
  // The form is closed and opened anew with 5, the case in which the same mouse move must leave
  // the frame folded.
  abre(5);
  mover(f->grfd);
  EXPECT_EQ(f->grfd->geometry(), dobrado);
}

// Each field a note needs, missing from the client (boxes 0 to 5) or from
// its billing company (7 to 11), as null and as blanks. The company is
// found by its CNPJ, so box 6 cannot tick for a company that lacks one.
TEST_F(Faturar, VerificaclienteTicksTheBoxOfEachMissingField) {
  // One list serves both halves of the boxes through caixa % 6: box 2 is CIDADE of the client, and
  // box 8, as 8 % 6 is 2, CIDADE of the billing company.
  const char* colunas[] = {"CGC", "CEP", "CIDADE", "ESTADO", "ENDEREÇO E MAIL", "TELEFONE 1"};
  completo(QStringLiteral("00050"), QStringLiteral("22.333.444/0001-55"));
  const QString fat = cgc(QStringLiteral("00050"));
  completo(QStringLiteral("00001"), QStringLiteral("11.444.777/0001-61"),
           [&](registers::FichaCliente& c) { c.cnpjfaturamento = fat; });
  completo(QStringLiteral("00002"), QStringLiteral("33.444.555/0001-66"));
  // Client 00002 has no billing company, and the panel takes its low height of 2535 twips. With
  // the linked client 00001 it takes 5175, room for the second half. The height is set even when
  // nothing is missing and the panel stays hidden.
  EXPECT_TRUE(verifica(QStringLiteral("00002")));
  EXPECT_FALSE(f->vbActiveC7->isVisible());
  EXPECT_EQ(f->vbActiveC7->height(), ui::twips(2535));
  EXPECT_TRUE(verifica(QStringLiteral("00001")));
  EXPECT_EQ(f->vbActiveC7->height(), ui::twips(5175));
  for (int caixa : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
    for (const QVariant& vazio : {QVariant(), QVariant(QStringLiteral("  "))}) {
      SCOPED_TRACE(testing::Message() << "box " << caixa << (vazio.isNull() ? " null" : " blank"));
      const QString quem = caixa < 6 ? QStringLiteral("00001") : QStringLiteral("00050");
      const QString nome = QString::fromUtf8(colunas[caixa % 6]);
      // The old value is kept and written back at the end of the pass, so that each pass starts
      // from a complete pair and has one gap to find.
      const QVariant antes = bnc().scalar(QStringLiteral("SELECT [%1] FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?")
                                              .arg(nome),
                                          {quem});
      coluna(quem, nome, vazio);
      // Hidden first, so that finding it visible afterwards is the work of this check and not of
      // the pass before.
      f->vbActiveC7->hide();
      // The client's own CNPJ gone, the link to its billing company is no longer its own.
      EXPECT_FALSE(verifica(QStringLiteral("00001")));
      EXPECT_EQ(marcadas(), QList<int>{caixa});
      EXPECT_TRUE(f->vbActiveC7->isVisible());
      EXPECT_EQ(f->vbActiveC7->height(), ui::twips(5175));
      EXPECT_TRUE(f->Timer5->isEnabled());
      coluna(quem, nome, antes);
    }
  // The timer's handler is called directly, which hides the panel without waiting for the
  // interval.
  f->Timer5_Timer();
  EXPECT_FALSE(f->vbActiveC7->isVisible());
}

TEST_F(Faturar, BlanksInsideAnEmailAreRemovedAndSaved) {
  completo(QStringLiteral("00001"), QStringLiteral("11.444.777/0001-61"));
  coluna(QStringLiteral("00001"), QStringLiteral("ENDEREÇO E MAIL"), QStringLiteral(" a b@c.com "));
  EXPECT_TRUE(verifica(QStringLiteral("00001")));
  EXPECT_EQ(registers::lecliente(bnc(), QStringLiteral("00001"))->email, QStringLiteral("ab@c.com"));
  // With its blanks removed this address is empty, so it counts as missing and ticks box 4.
  coluna(QStringLiteral("00001"), QStringLiteral("ENDEREÇO E MAIL"), QStringLiteral("   "));
  EXPECT_FALSE(verifica(QStringLiteral("00001")));
  EXPECT_EQ(marcadas(), QList<int>{4});
}

// What buscaclientefat puts into t(0) and tells, by the client's link to a billing company.
TEST_F(Faturar, BuscaclientefatSwapsALinkedClientForItsBillingCompany) {
  completo(QStringLiteral("00050"), QStringLiteral("22.333.444/0001-55"));
  const QString empresa = cgc(QStringLiteral("00050"));
  completo(QStringLiteral("00002"), QStringLiteral("33.444.555/0001-66"));
  coluna(QStringLiteral("00002"), QStringLiteral("cnpj fat"), QVariant());
  struct Caso {
    const char* nome;
    QVariant fat;  // "own": the client's own CNPJ
    bool dois;     // a second quote picked, of a client whose link is null
    bool resultado;
    QString t0;
    QStringList mensagens;
  };
  const QString vinculado = QStringLiteral("O Cliente 00001 Não esta Vinculado!");
  // No link, a blank one or the client's own CNPJ leaves a quote number in t(0) and the call
  // succeeds. A link that is found puts the company's code 00050 there instead. A link to no
  // registered client fails and leaves the quote. With a blank link and two picks, t(0) ends with
  // the second quote and a message names the unlinked client.
  const Caso casos[] = {
      {"null", QVariant(), false, true, "0000124001", {}},
      {"blank, one pick", QStringLiteral(""), false, true, "0000124001", {}},
      {"blank, two picks", QStringLiteral(""), true, true, "0000224002", {vinculado}},
      {"own", QStringLiteral("own"), false, true, "0000124001", {}},
      {"found", empresa, false, true, "00050", {}},
      {"missing", QStringLiteral("99.999.999/0001-99"), false, false, "0000124001",
       {QStringLiteral("O Cliente Vinculado: 00001 Não esta Cadastrado!")}},
  };
  aviso(QStringLiteral("0000124001"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
  aviso(QStringLiteral("0000224002"), QStringLiteral("00002"), QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
  completo(QStringLiteral("00001"), QStringLiteral("11.444.777/0001-61"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The word own stands for a CNPJ known only once client 00001 is stored, so it is replaced
    // here. The other values go to the column unchanged, null included.
    coluna(QStringLiteral("00001"), QStringLiteral("cnpj fat"),
           c.fat == QStringLiteral("own") ? QVariant(cgc(QStringLiteral("00001"))) : c.fat);
    // The refresh drops the ticks of the case before, and t(0) is emptied, so neither can make
    // this case pass.
    f->CommandXPFree28_Click();
    f->escreve(0, QString());
    marca(QStringLiteral("0000124001"));
    if (c.dois) marca(QStringLiteral("0000224002"));
    // The expected messages are announced before the call that raises them. Since messages() grows
    // from case to case, only the part after antes is compared.
    for (const QString& m : c.mensagens) h.dialogs().expectMessage(m);
    const qsizetype antes = h.dialogs().messages().size();
    EXPECT_EQ(f->buscaclientefat(), c.resultado);
    EXPECT_EQ(f->texto(0), c.t0);
    EXPECT_EQ(h.dialogs().messages().mid(antes), c.mensagens);
    EXPECT_EQ(f->estado.orcamentosselecionados.size(), c.dois ? 2 : 1);
  }
}

TEST_F(Faturar, NothingTickedOrAClientWithGapsStartsNoNote) {
  // The missing CEP is the single gap, so box 1 is the one that must tick.
  completo(QStringLiteral("00001"), QStringLiteral("11.444.777/0001-61"),
           [](registers::FichaCliente& c) { c.cep.clear(); });
  aviso(QStringLiteral("0000124001"), QStringLiteral("00001"), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
  // Client 00009 is not registered, so this request never reaches the list and cannot be ticked.
  aviso(QStringLiteral("0000924002"), QStringLiteral("00009"), QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
  f->CommandXPFree28_Click();
  EXPECT_FALSE(f->buscaclientefat());
  EXPECT_TRUE(f->estado.orcamentosselecionados.isEmpty());
  marca(QStringLiteral("0000124001"));
  // The whole path from the button: the gap in the client must stop it before t(0) is filled or a
  // note is started.
  f->CommandXPFree26_Click();
  EXPECT_EQ(f->texto(0), QString());
  EXPECT_EQ(marcadas(), QList<int>{1});
  EXPECT_TRUE(iniciadas.isEmpty());
}

TEST_F(Faturar, UsarOOrcamentoGreysTheOptionsAndCancelarHidesTheImportPanel) {
  // A check box signals a change only when its state really changes. Ticking it first makes the
  // unticking a change whatever state the form opened with.
  f->chnota[0]->setChecked(true);
  f->chnota[0]->setChecked(false);
  // Options 1 to 10 turn grey, while 11 and 13 stay usable.
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) EXPECT_EQ(f->chnota[i]->isEnabled(), i > 10) << i;
  f->chnota[0]->setChecked(true);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(f->chnota[i]->isEnabled()) << i;
  // Shown by hand, so that the button has something to hide.
  f->panvisio->show();
  f->CommandXPFree7_Click();
  EXPECT_FALSE(f->panvisio->isVisible());
  EXPECT_TRUE(iniciadas.isEmpty());
}

}  // namespace
