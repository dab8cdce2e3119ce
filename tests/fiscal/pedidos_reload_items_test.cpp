// A saved note shown again, its later stretches: the coupon, references,
// import data and electronic status; the cash registers, wallets and
// cancelled flag; a service invoice's withholdings; the items back among
// the working items; the recipient's registration indicator.
#include <QListWidget>

#include "fiscal/final_items_record.h"
#include "fiscal/note_reload_record.h"
#include "pedidos_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/shared_record_sets.h"

namespace {

using testpedidos::Nota;

// CNPJ of a second company. Rows carrying it differ from the form's own,
// common::empresa().cnpjempresa, and trabalhos() marks them with " outra", so a test can tell
// whose rows were copied or cleared.
const QString Outra = QStringLiteral("22.222.222/0001-22");

// Each test seeds headers and final items through bnc() and working items through bnc1(), runs one
// stage of the form's reload, then compares the fields, the grid or the stored rows. The helpers
// take the mode from s.tiponota, so modo() has to come before nota() when a test needs another
// mode. Tests that never call modo() run in the mode the fixture opened.
class RemontaFinal : public Nota {
 protected:
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Modes 1 and 3 share NOTAS, and 2 and 4 share NOTAS1. The status column tells them apart: false
  // for modes 1 and 2, true from mode 3 up.
  static QString tabela(int modo) {
    return modo == 5 ? QStringLiteral("NFCE") : modo == 2 || modo == 4 ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS");
  }
  // A final item table gone: what reads it fails.
  void semtabela(const char* tabela) {
    // The name is quoted as it comes, so callers pass it in lower case, unlike the bracketed
    // upper-case names the other helpers use.
    bnc().database().executeNative(QStringLiteral("DROP TABLE mestre1.\"%1\"").arg(QString::fromUtf8(tabela)));
  }
  // The form in the mode, opened afresh when it shows another.
  void modo(int m) {
    // Staying in the same mode keeps the form and whatever its fields hold. A test that calls this
    // twice for one mode must reset the fields it checks.
    if (s.tiponota == m) return;
    f->closeForm();
    abre(m);
  }
  // A saved header of the mode's table, then rsnotas on it as the note
  // number's exit opens it, with the number in t(11).
  const db::RecordSet& nota(const QString& numero, QVariantMap colunas = {}) {
    const int m = s.tiponota;
    colunas.insert(QStringLiteral("NUMERO DA NOTA"), numero);
    colunas.insert(QStringLiteral("status"), m >= 3);
    if (!colunas.contains(QStringLiteral("cnpj"))) colunas.insert(QStringLiteral("cnpj"), common::empresa().cnpjempresa);
    // Tests reuse a number from case to case, as 000012 does four times. Without this delete the
    // earlier header would still match and could be the one read. Status is not in the condition,
    // so saving a mode 3 header also removes the mode 1 header of the same number.
    bnc().execute(QStringLiteral("DELETE FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(tabela(m)), {numero});
    insere(bnc(), tabela(m), colunas);
    f->escreve(11, numero);
    return abrenotas(numero);
  }
  // The reference is to the one shared rsnotas, not to a set of its own. The next call closes and
  // reopens it, so a reference kept from before then shows the new header.
  const db::RecordSet& abrenotas(const QString& numero) {
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsnotas"));
    rs.close();
    // Status is matched along with the number, so a header of the other type in the same table is
    // not found. With no header at all the set is open but empty, which the 000070 test relies on.
    rs.open(bnc(), QStringLiteral("SELECT * FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ?").arg(tabela(s.tiponota)),
            {numero, s.tiponota >= 3});
    return rs;
  }
  // A final item row: code, status, company and the columns given.
  void final(const char* tabela, const QString& numero, const QString& codigo, bool status, QVariantMap mais = {}) {
    // The number, code, description and status overwrite anything given in mais, while cnpj is
    // filled in just when the caller left it out. That is how a test plants a row of Outra.
    mais.insert(QStringLiteral("NUMERO NOTA"), numero);
    mais.insert(QStringLiteral("CODIGO DO PRODUTO"), codigo);
    mais.insert(QStringLiteral("DESCRIÇÃO"), QStringLiteral("ITEM ") + codigo);
    mais.insert(QStringLiteral("status"), status);
    if (!mais.contains(QStringLiteral("cnpj"))) mais.insert(QStringLiteral("cnpj"), common::empresa().cnpjempresa);
    insere(bnc(), QString::fromUtf8(tabela), mais);
  }
  // Plants a row that was in the working table before the reload. It sets neither servico nor
  // IMPOSTO, so trabalhos() shows it as a product with no tax: "VELHO 5 P " with a blank at the
  // end.
  void trabalho(const QString& numero, int tipo, const QString& codigo, const QString& cnpj) {
    insere(bnc1(), QStringLiteral("MOVIMENTO VENDAS NOTAS"),
           {{QStringLiteral("NUMERO NOTA"), numero},
            {QStringLiteral("TIPO"), tipo},
            {QStringLiteral("CODIGO DO PRODUTO"), codigo},
            {QStringLiteral("cnpj"), cnpj}});
  }
  // The working rows of the number, in their order: "code tipo servico imposto".
  QStringList trabalhos(const QString& numero) {
    // A service at 5 percent in mode 2 reads "S2 2 S 5". A null tax leaves the text ending in a
    // blank, and a row of Outra adds " outra" after that blank, hence the two blanks in "U2 1 P
    // outra". Ordering by id puts rows that were kept ahead of those the reload has just inserted.
    QStringList l;
    for (db::RecordSet rs = bnc1().query(QStringLiteral("SELECT [CODIGO DO PRODUTO], TIPO, servico, IMPOSTO, cnpj FROM "
                                                        "[MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? ORDER BY id"),
                                         {numero});
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4%5")
               .arg(rs[0].text(), rs[1].text(), rs[2].toBool() ? QStringLiteral("S") : QStringLiteral("P"), rs[3].text(),
                    rs[4].text() == Outra ? QStringLiteral(" outra") : QString());
    return l;
  }
  // The codes the form's grid holds, read by row index without moving the record set's current
  // row. trabalhos() tells what is stored; this tells what is shown, which is narrower when other
  // types' rows remain.
  QStringList grade() {
    QStringList l;
    db::RecordSet& rs = f->Movimentos->recordset();
    for (int i = 0; i < rs.count(); ++i) l << db::toText(rs.valueAt(i, rs.fieldIndex(QStringLiteral("CODIGO DO PRODUTO"))));
    return l;
  }
};

// --- References, import data and electronic status --------------------------------------

TEST_F(RemontaFinal, AnNfeGetsItsCouponModelReferencesAndTotalsAsStored) {
  f->remontafiscal(nota(QStringLiteral("000010"), {{QStringLiteral("mod"), QStringLiteral("2C")},
                                                   {QStringLiteral("necf"), QStringLiteral("001")},
                                                   {QStringLiteral("VALOR TOTAL DA NOTA"), 1234.5},
                                                   {QStringLiteral("vBCUFDest"), 100},
                                                   {QStringLiteral("DDI"), QDateTime(QDate(2024, 2, 1), QTime(0, 0))},
                                                   {QStringLiteral("chareferencia"), QVariant()}}));
  EXPECT_EQ(f->Combo16->currentText(), QStringLiteral("2C"));
  EXPECT_EQ(f->Text9->text(), QStringLiteral("001"));
  EXPECT_EQ(f->Text10->text(), QString());
  // 1234.5 comes out in Brazilian form, a point for thousands, a comma and two decimals.
  EXPECT_EQ(f->m[29]->text(), QStringLiteral("1.234,50"));
  EXPECT_EQ(f->m[74]->text(), QStringLiteral("100,00"));
  // A bare "0", unlike m[74] beside it, which formats its stored 100 with decimals. The two fields
  // are not filled in the same way.
  EXPECT_EQ(f->m[73]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->texto(53), QStringLiteral("01/02/2024"));
  EXPECT_EQ(f->texto(41), QStringLiteral("0"));  // a null referenced note
  EXPECT_EQ(f->texto(61), QString());
  EXPECT_EQ(s.acumulado1, 0);
}

TEST_F(RemontaFinal, EveryModeCopiesTheProtocolAndOnlyItsOwnGroups) {
  for (int m = 1; m <= 5; ++m) {
    SCOPED_TRACE(m);
    modo(m);
    // The old texts, the tick and "2B" are planted so that a group the mode leaves alone can be
    // told from one it copies or clears. After the reload an untouched field still shows them.
    f->escreve(52, QStringLiteral("DI ANTERIOR"));
    f->escreve(44, QStringLiteral("CHAVE ANTERIOR"));
    f->escreve(63, QStringLiteral("CANCEL ANTERIOR"));
    f->Check4->setChecked(true);
    f->Combo16->setEditText(QStringLiteral("2B"));
    const bool servico = m == 2 || m == 4;
    // chaveacesso is stored in modes 2 and 4 too. That t(44) keeps its old text there shows the
    // stored key is passed over, not that it was absent.
    QVariantMap colunas{{QStringLiteral("protocolo"), QStringLiteral("P%1").arg(m)},
                        {QStringLiteral("chaveacesso"), QStringLiteral("K%1").arg(m)},
                        {QStringLiteral("cancelamento"), QStringLiteral("C%1").arg(m)}};
    if (!servico) colunas.insert(QStringLiteral("NDI"), QStringLiteral("DI%1").arg(m));
    f->remontafiscal(nota(QStringLiteral("000020"), colunas));
    EXPECT_EQ(f->texto(45), QStringLiteral("P%1").arg(m));
    EXPECT_EQ(f->texto(82), f->texto(45));
    EXPECT_EQ(f->texto(44), servico ? QStringLiteral("CHAVE ANTERIOR") : QStringLiteral("K%1").arg(m));
    EXPECT_EQ(f->texto(52), servico ? QStringLiteral("DI ANTERIOR") : QStringLiteral("DI%1").arg(m));
    // The tick stays in modes 2 and 4; in 1, 3 and 5 the reload takes it off.
    EXPECT_EQ(f->Check4->isChecked(), servico);
    EXPECT_EQ(f->texto(63), m == 3 || m == 5 ? QStringLiteral("C%1").arg(m) : QStringLiteral("CANCEL ANTERIOR"));
    // No coupon model was stored, so modes 3 and 5 replace "2B" with an empty text, while the
    // others do not touch the combo.
    EXPECT_EQ(f->Combo16->currentText(), m == 3 || m == 5 ? QString() : QStringLiteral("2B"));
  }
}

TEST_F(RemontaFinal, AStoredAuthorisationEnablesTheDanfeEvenWhenEmpty) {
  // QVariant() is a null column and QString("") a stored empty text. Both show as an empty t(46),
  // but just the null one leaves the button disabled: the reload asks whether a value is stored,
  // not whether it has characters.
  const struct {
    QVariant autorizacao;
    bool habilitado;
  } casos[] = {{QVariant(), false}, {QString(""), true}, {QStringLiteral("135240000000001"), true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.autorizacao.toString().toStdString());
    // Disabled again before each case, so that the button enabled by an earlier one cannot pass
    // for this one's result.
    f->idanfe->setEnabled(false);
    f->remontafiscal(nota(QStringLiteral("000011"), {{QStringLiteral("autorizacao"), c.autorizacao}}));
    EXPECT_EQ(f->idanfe->isEnabled(), c.habilitado);
    EXPECT_EQ(f->texto(46), c.autorizacao.toString());
  }
}

TEST_F(RemontaFinal, AServiceInvoiceFindsItsSubstitutionReasonOrShowsItAsSaved) {
  modo(4);
  const struct {
    // guardado is the column as stored, mostrado the text the combo must show, and indice its
    // zero-based entry, with -1 for a text that is in no entry. "4 - Duplicidade da n" is the full
    // reason cut at 20 characters, so an entry has to be matched by its beginning. A null shows
    // the first entry.
    QVariant guardado;
    QString mostrado;
    int indice;
  } casos[] = {
      {QStringLiteral("4 - Duplicidade da n"), QStringLiteral("4 - Duplicidade da nota"), 3},  // the 20 characters saved
      {QVariant(), QStringLiteral("1 - Erro na emissão"), 0},
      {QStringLiteral("2 - Serviço não prestado"), QStringLiteral("2 - Serviço não prestado"), 1},
      {QStringLiteral("Tomador errado"), QStringLiteral("Tomador errado"), -1},  // typed freely: kept, not the last item
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostrado.toStdString());
    f->remontafiscal(nota(QStringLiteral("000012"), {{QStringLiteral("motivosubst"), c.guardado},
                                                     {QStringLiteral("nfesubstituida"), QStringLiteral("000007")},
                                                     {QStringLiteral("VALOR TOTAL DA NOTA"), 80}}));
    EXPECT_EQ(f->Combo15->currentText(), c.mostrado);
    // For a free text the test checks what is shown and not the index.
    if (c.indice >= 0) {
      EXPECT_EQ(f->Combo15->currentIndex(), c.indice);
    }
    if (!c.guardado.isNull()) {
      // s.indiceaux is left where the search ended: 3 for the duplicate reason, or count(), one
      // past the last entry, when nothing matched. The null case is left out of this check.
      EXPECT_EQ(s.indiceaux, c.indice >= 0 ? c.indice : f->Combo15->count());
    }
    EXPECT_EQ(f->texto(41), QStringLiteral("000007"));
    // A service invoice's total is shown in two fields, m[63] and m[29], and both must agree.
    EXPECT_EQ(f->m[63]->text(), QStringLiteral("80,00"));
    EXPECT_EQ(f->m[29]->text(), QStringLiteral("80,00"));
  }
}

// --- Cash registers, wallets and the cancelled flag ------------------------------------

TEST_F(RemontaFinal, ACashRegisterIsFoundByItsCodeAndChosenOnce) {
  // The boxes run two ahead of the codes' zero-based order: caixa1 goes to c[2] and caixa2 to
  // c[3]. Entry 0 is blank and stands for no register.
  for (int k = 2; k <= 11; ++k) {
    f->c[k]->clear();
    f->c[k]->addItems({QString(), QStringLiteral("120-COFRE"), QStringLiteral("007-LOJA")});
  }
  // The one register chosen has no row: told once, the search clicks no
  // other entry.
  h.dialogs().expectQuestion(QStringLiteral("Banco Não Cadastrado!!\rOnde fica: menu Arquivos > Cadastros > Bancos"));
  // The code 7 must find "007-LOJA" at index 2 although the digits are written differently. The 12
  // must not settle for "120-COFRE", which merely begins with it. The question has to be queued
  // before this call, since the reload raises it.
  f->remontacaixas(nota(QStringLiteral("000013"), {{QStringLiteral("caixa1"), 7}, {QStringLiteral("caixa2"), 12}}));
  EXPECT_EQ(f->c[2]->currentIndex(), 2);
  EXPECT_EQ(f->c[3]->currentIndex(), 0);  // 12 is not 120
  for (int k = 4; k <= 11; ++k) EXPECT_EQ(f->c[k]->currentIndex(), 0) << k;
  // Fails if the scripted question was never asked.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(RemontaFinal, AWalletIsFoundByItsCodeElseTheFirstOne) {
  const struct {
    QVariant guardada;
    int linha;
  } casos[] = {{QStringLiteral("5"), 1}, {QStringLiteral("3"), 0}, {QStringLiteral("9"), 0}, {QVariant(), 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.guardada.toString().toStdString());
    // Clearing the list also drops its current row, so a row 0 afterwards is the reload's choice
    // and not a leftover. cart2 belongs to List1[1], the lists being counted from zero.
    f->List1[1]->clear();
    f->List1[1]->addItems({QStringLiteral("3-SIMPLES"), QStringLiteral("5-REGISTRADA")});
    f->remontacaixas(nota(QStringLiteral("000014"), {{QStringLiteral("cart2"), c.guardada}}));
    EXPECT_EQ(f->List1[1]->currentRow(), c.linha);
  }
}

TEST_F(RemontaFinal, TheCancelledFlagIsChosenAndAServiceInvoiceMaySendAgain) {
  const struct {
    // A null flag counts as not cancelled: it checks op[5], just as false does, and true checks
    // op[4].
    QVariant cancelada;
    int opcao;
  } casos[] = {{QVariant(), 5}, {true, 4}, {false, 5}};
  for (const auto& c : casos) {
    // Hidden first, so that its being visible afterwards is the reload's work.
    f->Label2->hide();
    f->remontacaixas(nota(QStringLiteral("000015"), {{QStringLiteral("CANCELADA"), c.cancelada}}));
    EXPECT_TRUE(f->op[c.opcao]->isChecked()) << c.opcao;
    EXPECT_FALSE(f->Label2->isHidden());
  }
  // "Não" already standing still runs its handling: "Enviar Rps" again.
  modo(4);
  // Checking a button that is already checked emits no toggled signal, so the reload cannot rely
  // on the signal alone. The order matters here: "Não" is set first and the send button disabled
  // after it, so that setting up the case does not itself enable the button being tested.
  f->op[5]->setChecked(true);
  f->CommandXPFree10->setEnabled(false);
  f->remontacaixas(nota(QStringLiteral("000016")));
  EXPECT_TRUE(f->CommandXPFree10->isEnabled());
}

TEST_F(RemontaFinal, AServiceInvoiceGetsItsWithholdingsOrZeros) {
  modo(4);
  f->remontaretencoes(nota(QStringLiteral("000017"), {{QStringLiteral("issretido"), true},
                                                      {QStringLiteral("valorinss"), 11},
                                                      {QStringLiteral("codigoobra"), QStringLiteral("OB1")}}));
  EXPECT_TRUE(f->Check3->isChecked());
  EXPECT_EQ(f->m[42]->text(), QStringLiteral("11,00"));
  EXPECT_EQ(f->texto(50), QStringLiteral("OB1"));
  // The second note is shown on the same form, which still holds the 11,00, the OB1 and the tick
  // of the first. Null columns must overwrite them, or one invoice's withholdings would appear on
  // another.
  f->remontaretencoes(nota(QStringLiteral("000018")));
  EXPECT_FALSE(f->Check3->isChecked());
  for (int i : {40, 41, 42, 43, 44, 45}) EXPECT_EQ(f->m[i]->text(), QStringLiteral("0,00")) << i;
  EXPECT_EQ(f->texto(50), QStringLiteral("0"));
  EXPECT_EQ(f->texto(51), QStringLiteral("0"));
}

// --- The items back among the working items --------------------------------------------

TEST_F(RemontaFinal, EachModeBringsBackItsOwnFinalRows) {
  const QString n = QStringLiteral("000030");
  // The two rates come from different columns, ALICOTA ICMS for products and ALICOTA ISS for
  // services, yet both arrive in the working rows' IMPOSTO, as 18 and 5.
  const QVariantMap icms{{QStringLiteral("ALICOTA ICMS"), 18}, {QStringLiteral("SERVICO"), false}};
  const QVariantMap iss{{QStringLiteral("ALICOTA ISS"), 5}};
  // All the tables are filled under one number and with both statuses, so a wrong table or a
  // missing status filter brings in a foreign code. X1 and C0 must come back in no mode: mode 4
  // takes services alone, and mode 5 takes rows whose status is true.
  final("MOVIMENTOS VENDAS", n, QStringLiteral("E1"), true, icms);
  final("MOVIMENTOS VENDAS", n, QStringLiteral("U1"), false, icms);
  final("MOVIMENTOS VENDAS1", n, QStringLiteral("A1"), false, icms);
  final("MOVIMENTOS VENDAS1", n, QStringLiteral("X1"), true, icms);
  final("MOVIMENTOS VENDAS NFCE", n, QStringLiteral("C1"), true, icms);
  final("MOVIMENTOS VENDAS NFCE", n, QStringLiteral("C0"), false, icms);
  final("MOVIMENTO VENDAS SERVICOS1", n, QStringLiteral("S1"), true, iss);
  final("MOVIMENTO VENDAS SERVICOS1", n, QStringLiteral("S2"), false, iss);
  const struct {
    // Mode 2 is the one case read from two tables: its service row comes first and its product row
    // second.
    int modo;
    QStringList linhas;
  } casos[] = {
      {1, {"U1 1 P 18"}}, {2, {"S2 2 S 5", "A1 2 P 18"}}, {3, {"E1 3 P 18"}}, {4, {"S1 4 S 5"}}, {5, {"C1 5 P 18"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    modo(c.modo);
    f->remontaitens(nota(n));
    QStringList desta;
    // Clearing spares the working rows of other types, so those of earlier modes may still stand
    // under this number. The second word of each text is the type, and just the current mode's
    // rows are compared.
    for (const QString& l : trabalhos(n))
      if (l.section(u' ', 1, 1) == QString::number(c.modo)) desta << l;
    EXPECT_EQ(desta, c.linhas);
    // The grid needs no such filter, as it must show the current type's rows alone.
    EXPECT_EQ(grade().size(), c.linhas.size());
  }
}

TEST_F(RemontaFinal, ASeriesUNoteAndAnNfeKeepToTheCompanyWhenThereAreSeveral) {
  const QString n = QStringLiteral("000031");
  for (const char* t : {"MOVIMENTOS VENDAS"}) {
    final(t, n, QStringLiteral("U1"), false);
    final(t, n, QStringLiteral("U2"), false, {{QStringLiteral("cnpj"), Outra}});
    final(t, n, QStringLiteral("E1"), true);
    final(t, n, QStringLiteral("E2"), true, {{QStringLiteral("cnpj"), Outra}});
  }
  // One company: enviarnotas copies the number's series U rows.
  modo(1);
  // With one company the copy does not look at cnpj, so U2 comes along although it belongs to
  // Outra.
  f->remontaitens(nota(n));
  EXPECT_EQ(trabalhos(n), (QStringList{"U1 1 P ", "U2 1 P  outra"}));
  // Several: enviarnotasa and the NF-e's copy take the company's only.
  common::empresa().numeroempresas = 2;
  // Removes the rows of the first run, so that U2 could only reappear through the copy with two
  // companies.
  bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
  f->remontaitens(nota(n));
  modo(3);
  f->remontaitens(nota(n));
  // The series U row stays when mode 3 reloads the same number: both types stand together in the
  // working table, while the grid shows E1 alone.
  EXPECT_EQ(trabalhos(n), (QStringList{"U1 1 P ", "E1 3 P "}));
  EXPECT_EQ(grade(), QStringList{"E1"});
}

TEST_F(RemontaFinal, ClearingTheWorkingItemsLeavesOtherTypesCompaniesAndNotes) {
  // More than one company makes the clearing look at cnpj as well. With one, the cnpj handed to
  // limpanotas is empty, as the procedure test further down shows.
  common::empresa().numeroempresas = 2;
  const QString n = QStringLiteral("000040"), cnpj = common::empresa().cnpjempresa;
  final("MOVIMENTOS VENDAS", n, QStringLiteral("E1"), true);
  // VELHO alone matches on number, type and company, so it alone must go. Each of the next three
  // rows differs from it in exactly one of those.
  trabalho(n, 3, QStringLiteral("VELHO"), cnpj);
  trabalho(n, 1, QStringLiteral("SERIEU"), cnpj);
  trabalho(n, 3, QStringLiteral("OUTRA"), Outra);
  trabalho(QStringLiteral("000041"), 3, QStringLiteral("N41"), cnpj);
  f->remontaitens(nota(n));
  EXPECT_EQ(trabalhos(n), (QStringList{"SERIEU 1 P ", "OUTRA 3 P  outra", "E1 3 P "}));
  EXPECT_EQ(trabalhos(QStringLiteral("000041")), QStringList{"N41 3 P "});
}

TEST_F(RemontaFinal, AFailedCopyLeavesTheWorkingItemsAsTheyWere) {
  // No NFC-e item table: the copy statement fails and ends the reload.
  semtabela("movimentos vendas nfce");
  modo(5);
  const QString n = QStringLiteral("000050");
  // In the working table before the attempt, so the test can see that a copy which fails does not
  // cost the user the items already there.
  trabalho(n, 5, QStringLiteral("VELHO"), common::empresa().cnpjempresa);
  // In this mode the failure reaches the caller as an exception. A failed enviarnotas in mode 1 is
  // told in a message instead, and the reload goes on.
  EXPECT_ANY_THROW(f->remontaitens(nota(n)));
  EXPECT_EQ(trabalhos(n), QStringList{"VELHO 5 P "});
}

// The record runs the procedures of its type and companies, in order, and
// a failed one keeps the working rows and runs nothing after it.
TEST_F(RemontaFinal, TheRowsAreReplacedByTheProceduresOfTheirTypeOrNotAtAll) {
  struct Caso {
    int tipo;
    int empresas;
    // Empty when nothing is to fail, since no procedure has an empty name.
    QString falha;  // the procedure that fails, if any
    QStringList chamadas;
    bool feito;
  };
  const QString cnpj = common::empresa().cnpjempresa;
  // Type 1 calls enviarnotas for one company and enviarnotasa, with the cnpj, for several. Type 3
  // has no copy procedure: past limpanotas the callback is not called again. When limpanotas
  // fails, the copy must not be attempted at all.
  const std::vector<Caso> casos{
      {1, 1, {}, {"BNC1 limpanotas 000051,1,", "BNC enviarnotas 000051"}, true},
      {1, 2, {}, {"BNC1 limpanotas 000051,1," + cnpj, "BNC enviarnotasa 000051," + cnpj}, true},
      {3, 1, {}, {"BNC1 limpanotas 000051,3,"}, true},
      {1, 1, QStringLiteral("limpanotas"), {"BNC1 limpanotas 000051,1,"}, false},
      {1, 1, QStringLiteral("enviarnotas"), {"BNC1 limpanotas 000051,1,", "BNC enviarnotas 000051"}, false},
  };
  for (const Caso& c : casos) {
    // The trace joins both numbers: 102 is type 1 with two companies.
    SCOPED_TRACE(c.tipo * 100 + c.empresas);
    SCOPED_TRACE(c.falha.toStdString());
    trabalho(QStringLiteral("000051"), c.tipo, QStringLiteral("VELHO"), cnpj);
    // A copy, so changing the number of companies here does not alter the shared one for the cases
    // that follow.
    common::IssuingCompany e = common::empresa();
    e.numeroempresas = c.empresas;
    QStringList chamadas;
    const bool feito = fiscal::repoeitensdanota(
        bnc(), c.tipo, QStringLiteral("000051"), e,
        [&](const QString& chave, const QString& procedure, const common::ProcedureValues& valores) {
          QStringList v;
          // A value that is not set becomes an empty text, which is why the calls for one company
          // end in a comma: "000051,1,".
          for (const auto& x : valores) v << (x ? x->toString() : QString());
          chamadas << chave + u' ' + procedure + u' ' + v.join(u',');
          if (procedure == QLatin1String("limpanotas"))
            bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = '000051'"));
          return procedure != c.falha;
        });
    EXPECT_EQ(feito, c.feito);
    EXPECT_EQ(chamadas, c.chamadas);
    // A failure leaves the working rows as they were.
    EXPECT_EQ(trabalhos(QStringLiteral("000051")).size(), c.feito ? 0 : 1);
    // A failed case leaves its VELHO behind. Without this the next case would start with two rows
    // and its count would be wrong.
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
  }
}

TEST_F(RemontaFinal, AFailedProcedureIsToldLeavesTheItemsAndTheReloadGoesOn) {
  // No series U item table: enviarnotas fails.
  semtabela("movimentos vendas");
  modo(1);
  const QString n = QStringLiteral("000051");
  trabalho(n, 1, QStringLiteral("VELHO"), common::empresa().cnpjempresa);
  // The returned set is not needed: Remonta() takes no argument and works from the shared rsnotas
  // and t(11), which this call prepares.
  nota(n);
  // Any value but 0 would do: the 0 expected at the end must be set by Remonta(), which shows it
  // ran to its end despite the failed procedure.
  s.etapa = 3;
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC : enviarnotas"), ui::ScriptedDialogs::Contains);
  f->Remonta();
  EXPECT_EQ(trabalhos(n), QStringList{"VELHO 1 P "});
  EXPECT_EQ(grade(), QStringList{"VELHO"});
  EXPECT_EQ(s.etapa, 0);
}

TEST_F(RemontaFinal, AServiceInvoiceShowsItsFirstServiceUnlessTheCityIsDsf) {
  modo(4);
  const QString n = QStringLiteral("000060");
  final("MOVIMENTO VENDAS SERVICOS1", n, QStringLiteral("S1"), true);
  for (const auto& [provedor, descricao] : {std::pair{0, "ITEM S1"}, std::pair{1, ""}}) {
    SCOPED_TRACE(provedor);
    common::empresa().provedornfse = qint16(provedor);
    // Emptied before each pass, because the "ITEM S1" of the first would otherwise still be there
    // in the second, where the field must stay empty.
    f->escreve(49, QString());
    f->remontaitens(nota(n));
    EXPECT_EQ(f->texto(49), QString::fromUtf8(descricao));
  }
  // No items: t(49) stays empty.
  common::empresa().provedornfse = 0;
  f->escreve(49, QString());
  f->remontaitens(nota(QStringLiteral("000061")));
  EXPECT_EQ(f->texto(49), QString());
}

// --- The recipient's registration indicator ---------------------------------------------

TEST_F(RemontaFinal, TheClientsRegistrationDecidesTheIndicator) {
  const struct {
    // Just the exact text "ISENTO" is taken as exempt and then stored as empty. In lower case or
    // after a blank it counts as a registration, entry 0, and is kept. Blanks alone choose entry 1
    // but stay stored as they are. A null chooses entry 2, shows "VERIFIQUE" and remains null.
    QVariant incestat;
    int entrada;
    QString legenda;
    QVariant depois;
  } casos[] = {
      {QVariant(), 2, QStringLiteral("VERIFIQUE"), QVariant()},
      {QStringLiteral("123.456.789"), 0, QStringLiteral("123.456.789"), QStringLiteral("123.456.789")},
      {QStringLiteral("ISENTO"), 1, QString(), QString("")},
      {QStringLiteral("isento"), 0, QStringLiteral("isento"), QStringLiteral("isento")},
      {QStringLiteral(" ISENTO"), 0, QStringLiteral(" ISENTO"), QStringLiteral(" ISENTO")},
      {QStringLiteral("   "), 1, QStringLiteral("   "), QStringLiteral("   ")},
  };
  int i = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.incestat.toString().toStdString());
    // Five digits with leading zeros, "00001" for the first case, so each case has a client of its
    // own and reads no value rewritten by another.
    const QString codigo = QStringLiteral("%1").arg(++i, 5, 10, QLatin1Char('0'));
    clienteantigo(codigo, QStringLiteral("CLIENTE"), QStringLiteral("INCESTAT"), {c.incestat});
    // verificaisento() takes no argument, so the client must be open in the shared rsclientes
    // before it is called.
    registers::abrecliente(db::sharedRecordSet(QStringLiteral("rsclientes")), bnc(), codigo);
    f->Label27->setText(QStringLiteral("ANTES"));
    f->verificaisento();
    EXPECT_EQ(f->Combo12->currentIndex(), c.entrada);
    EXPECT_EQ(f->Label27->text(), c.legenda);
    const QVariant depois =
        bnc().scalar(QStringLiteral("SELECT INCESTAT FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
    // Null is compared on its own, since as text a null and an empty value are both "" and the
    // next check could not tell them apart.
    EXPECT_EQ(db::isNull(depois), c.depois.isNull());
    EXPECT_EQ(db::toText(depois), c.depois.toString());
  }
}

TEST_F(RemontaFinal, EveryReloadEndsWithTheExemptionCheck) {
  clienteantigo(QStringLiteral("00009"), QStringLiteral("CLIENTE"), QStringLiteral("INCESTAT"), {QStringLiteral("ISENTO")});
  registers::abrecliente(db::sharedRecordSet(QStringLiteral("rsclientes")), bnc(), QStringLiteral("00009"));
  // A number without a header: only the working items and the check.
  f->escreve(11, QStringLiteral("000070"));
  abrenotas(QStringLiteral("000070"));
  s.etapa = 3;
  f->Remonta();
  EXPECT_EQ(f->Combo12->currentIndex(), 1);
  // The stored "ISENTO" turned empty is the mark verificaisento() leaves, so the check ran
  // although no header was found.
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT INCESTAT FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                                    {QStringLiteral("00009")})),
            QString());
  EXPECT_EQ(s.etapa, 0);
}

}  // namespace

namespace {

// The final rows of the number in the type's tables, every column but the
// row's own number, in their order.
QStringList finais(const db::Connection& bnc, int tipo, const QString& numero) {
  QStringList l;
  for (const QString& tabela : fiscal::tabelasfinais(tipo)) {
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [%1] WHERE [NUMERO NOTA] = ?").arg(tabela), {numero});
    for (; !rs.eof(); rs.moveNext()) {
      // Each text begins with its table, so a row that came back in the wrong table shows as a
      // difference even when its columns agree. The id is left out because a second save may give
      // the rows new ones.
      QStringList valores{tabela};
      for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.fieldName(i).compare(QLatin1String("id"), Qt::CaseInsensitive) != 0)
          valores << rs.fieldName(i) + QLatin1Char('=') + rs[i].text();
      l << valores.join(QLatin1Char('|'));
    }
  }
  // The query sets no order, so the texts are sorted to make two readings comparable.
  l.sort();
  return l;
}

}  // namespace

// Saved, shown again and saved again, a note of each type keeps its final
// rows as they were, its lines' shares, taxable part and the IBS and CBS
// its ICMS base holds among them.
TEST_F(RemontaFinal, ASaveAfterTheReloadStoresTheSameItems) {
  common::empresa().provedornfse = 1;  // a service invoice keeps one row per service
  const QString n = QStringLiteral("000060");
  for (int tipo = 1; tipo <= 5; ++tipo) {
    SCOPED_TRACE(tipo);
    modo(tipo);
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    // Adds one working line of the current type. A service leaves the shares and the ICMS base
    // null, so the test also sees whether a null comes back as null text or as a zero. The
    // product's amounts all differ, so two columns swapped on the way would show.
    const auto linha = [&](const char* codigo, bool servico) {
      insere(bnc1(), QStringLiteral("MOVIMENTO VENDAS NOTAS"),
             {{QStringLiteral("NUMERO NOTA"), n},
              {QStringLiteral("TIPO"), tipo},
              {QStringLiteral("CODIGO DO PRODUTO"), QString::fromLatin1(codigo)},
              {QStringLiteral("DESCRIÇÃO"), QStringLiteral("LINHA ") + QString::fromLatin1(codigo)},
              {QStringLiteral("servico"), servico},
              {QStringLiteral("QUANTIDADE"), 2},
              {QStringLiteral("VALOR UNITÁRIO"), 15.5},
              {QStringLiteral("total"), 31},
              {QStringLiteral("IMPOSTO"), servico ? 5 : 18},
              // The line's shares of the note's freight, insurance, other
              // costs and discount.
              {QStringLiteral("vfrete"), servico ? QVariant() : QVariant(3.34)},
              {QStringLiteral("vseguro"), servico ? QVariant() : QVariant(1)},
              {QStringLiteral("vOutro"), servico ? QVariant() : QVariant(0.5)},
              {QStringLiteral("vdesconto"), servico ? QVariant() : QVariant(2)},
              // Its ICMS base of a taxable part, holding its IBS and CBS.
              {QStringLiteral("PERCENTUAL"), servico ? QVariant() : QVariant(80)},
              {QStringLiteral("bcicm"), servico ? QVariant() : QVariant(30.37)},
              {QStringLiteral("bcicm ibscbs"), servico ? QVariant() : QVariant(2.71)},
              {QStringLiteral("CODIGO PEDIDO"), QStringLiteral("0000112024")},
              {QStringLiteral("cnpj"), common::empresa().cnpjempresa}});
    };
    // Types 1 and 2 get both lines, type 4 the service alone, and types 3 and 5 the product alone.
    if (tipo != 4) linha("20001", false);
    if (tipo != 3 && tipo != 5) linha("10001", true);
    fiscal::ItensFinais itens;
    itens.numero = n;
    itens.tiponota = tipo;
    itens.provedornfse = 1;
    nota(n);  // the header the lines are saved under
    fiscal::gravaitensfinais(bnc(), itens);
    const QStringList antes = finais(bnc(), tipo, n);
    // Without rows the last comparison would hold between two empty lists and prove nothing.
    ASSERT_FALSE(antes.isEmpty());
    // The working rows are now rebuilt from the final ones, and the second save reads the rebuilt
    // rows. A column dropped or rounded on the way back therefore differs from antes, as does a
    // save that adds rows instead of replacing them.
    f->remontaitens(nota(n));
    fiscal::gravaitensfinais(bnc(), itens);
    EXPECT_EQ(finais(bnc(), tipo, n), antes);
  }
}
