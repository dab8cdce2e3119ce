// Every road that writes a table with final rows, driven against a final
// row of it: each either passes under its named undo (the deletions table
// records the undo), changes only what the rule lets it (the final rows
// stay, in what the rule keeps), or is refused before anything is written
// in words (never an error number). The roads are listed table by table,
// as reading each final table's writes found them; a final table the
// schema declares with no road listed here fails the test.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <map>
#include <set>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "company/ajuste_cnpj.h"
#include "finance/account_history_record.h"
#include "finance/cheque_record.h"
#include "finance/cnab/separation_record.h"
#include "finance/collection_record.h"
#include "finance/payable_record.h"
#include "finance/receivable_join_record.h"
#include "finance/receivable_settlement.h"
#include "finance/remittance_kit.h"
#include "finance/return_file_record.h"
#include "finance/return_import_record.h"
#include "finance/schema.h"
#include "finance/settlement_record.h"
#include "fiscal/final_items_record.h"
#include "fiscal/nfse/consulta_record.h"
#include "fiscal/note_deletion_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_receivables_record.h"
#include "fiscal/stock_writeoff_record.h"
#include "fiscal/cce_record.h"
#include "fiscal/nfse/cancelamento_record.h"
#include "fiscal/nfse/retorno_lote_record.h"
#include "fiscal/transmissao_record.h"
#include "marine/checklist_record.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/return_record.h"
#include "purchasing/write_off_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_undo.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/client_delete.h"
#include "registers/post_record.h"
#include "registers/service_record.h"
#include "registers/stock_moves_record.h"
#include "registers/stock_record.h"
#include "sales/commission_payment_record.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/vendedor_record.h"
#include "sales/counter_sale_record.h"
#include "sales/final_approval_record.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "secondline/route_closing_record.h"
#include "secondline/route_reports_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "staff/vehicle_log_record.h"
#include "support/business_rows.h"
#include "finance/return_lines.h"
#include "support/final_rows.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"
#include "wiring/wiring.h"
#include "workshop/loan_record.h"
#include "workshop/part_record.h"
#include "workshop/component_parts_record.h"
#include "workshop/hydro_record.h"
#include "workshop/seal_distribution_record.h"
#include "workshop/seal_record.h"
#include "workshop/unit_list_record.h"

namespace {

using db::Money;

// The number the company's rows are stamped with: SetUp puts it in EMPRESA and in
// common::empresa(), and receber, pagar and the roads pass it on. A row written under another
// number would fall outside the company filters the roads run with. One road departs from it on
// purpose, passing receber an empty company so that the company adjustment has something to stamp.
const QString Empresa = QStringLiteral("11222333000181");
// A fixed day, so that results don't depend on when the test runs. Several roads type the same day
// as text, such as "02/03/2026" in the counter sale's closing and "7BC02/03/2026" in its movement
// code, so changing this constant means changing those strings too. The titles fall due on
// 10/03/2026 and are paid on 12/03/2026, both after it.
const QDate Hoje(2026, 3, 2);

// How a road meets a final row.
enum class Via {
  // The driver asks that the count of rows recorded under the undo's name grow while the road
  // runs. The kept rows are not compared here, since the road is allowed to change or remove them.
  Desfaz,  // it passes under its named undo, which the deletions table records
  // The driver compares the kept rows before and after, as text. Words are optional here: a road
  // may pass silently or tell the user what it left alone.
  Limita,  // it changes only what the rule lets it: the final rows stay as the rule keeps them
  // Held to the same comparison as Limita, and to one thing more: the road must leave some text,
  // returned or shown in a dialog. A refusal with no words fails.
  Recusa,  // it is refused before anything is written, in words
};

// Declared ahead because Estrada's functions take the fixture by reference, while the fixture's
// helpers come after it.
class Estradas;

// One road as data: the driver calls prepara, photographs the kept rows, calls roda, then confere
// where there is one, and judges the outcome by via. The functions hold no state of their own
// between these calls; what prepara has to hand on goes through the fixture's entrada or lista.
struct Estrada {
  // Plain UTF-8 text, shown in the trace of a failure after the catalog and table. Two roads of
  // one table need different names to be told apart there.
  const char* nome;
  Via via;
  // Must be the exact name the undo is recorded under, as the driver counts the deletions table's
  // records by it. It is counted for the table the road is listed under, so a road that clears two
  // final tables is listed under both, as the stock reset of the purchase notes is under COMPRAS
  // and MOVIMENTO COMPRAS. Roads of the other two kinds leave it empty.
  QString desfaz;  // Desfaz: the undo's name
  // Makes the final rows the road meets, and what else it needs.
  std::function<void(Estradas&)> prepara;
  // Drives the road; returns the words the user reads (empty where the
  // road says nothing).
  std::function<QString(Estradas&)> roda;
  // What the road was there to do, done (a road that changes only what it
  // may still changes that): empty, or what is missing.
  std::function<QString(Estradas&)> confere = {};
};

// Both the test's fixture and the toolbox the roads work with. Its helpers are public because the
// roads are lambdas built outside the class and handed a reference to it. The helpers that make
// rows write fixed keys (note 000041, client 00042, batch L1, order 0001224001), and many readers
// select with no WHERE, counting on the driver having emptied the final tables first.
class Estradas : public testsupport::DbTest {
 protected:
  // The schema goes in before the procedures and before the EMPRESA row, which needs its table to
  // exist. The procedures are registered because two roads on the receivables run one by name,
  // BLOQUEAR_BOLETOS1 and ZERAR_COMISSAO, through common::executaprocedure.
  void SetUp() override {
    DbTest::SetUp();
    install(wiring::declareSchema);
    wiring::registerProcedures(db::procedures());
    // Message boxes go to the scripted dialogs instead of a screen. The driver reads their text
    // after each road, so a refusal told in a box counts as much as one returned.
    ui::setDialogs(&dialogos);
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The three rights are granted so that a refusal comes from the final row and not from the
    // user's lack of a right. Without them a Recusa road could pass for the wrong reason, since
    // any words would satisfy it.
    security::direitos().podegravar = security::direitos().podeexcluir = security::direitos().podealterar = true;
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    // The company the rows are written under.
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('EMPRESA', ?)"), {Empresa});
  }

 public:
  // The connection letters stand for the catalogs the map's keys name: BNC is mestre1, BNC1
  // mestre, BNC4 mestre3, BNC5 mestre4, BNC6 mestre5 and BNC7 ORCAMENTOS. A road listed under
  // mestre4 must therefore make its rows through BNC5, or the driver finds no final row in the
  // table it looks at.
  const db::Connection& c(const char* chave) { return key(QString::fromLatin1(chave)); }
  const db::Connection& bnc() { return c("BNC"); }
  const db::Connection& bnc1() { return c("BNC1"); }
  // The whole database rather than one catalog's connection: transactions are opened on it, and
  // guardadas selects from whichever catalog a table declares.
  db::Database& banco() { return database(); }
  // The register a road's preparation opened ("codigo-descricao").
  QString entrada;
  // What the program showed while a road ran: its words as much as those
  // the road returns.
  ui::ScriptedDialogs dialogos;
  // A list a road's form read before the row it shows became final.
  db::DataControl lista;

  // A raw statement the road's final rows are made by (a new row, or an
  // open one made final), on the catalog's connection.
  void faz(const char* chave, const QString& sql, const db::Params& p = {}) { c(chave).execute(sql, p); }

  // An open cash register of the company: its "codigo-descricao" entry.
  QString caixa() { return QStringLiteral("%1-LOJA").arg(testsupport::umcaixa(QStringLiteral("LOJA"), QStringLiteral("1111"), Empresa)); }
  // Product 10001 with batch L1 of 5.
  void loteL1() {
    // The 5 of this batch is the base of the quantities the roads expect: one moved out leaves 4,
    // a note's write-off of 2 given back returns it to 5, and the same note lowered from 2 to 1
    // ends at 4.
    testsupport::umproduto(QStringLiteral("10001"), QStringLiteral("PO QUIMICO"));
    faz("BNC", QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', '10001', 5)"));
  }

  // Batch L1's quantity, as text.
  QString dolote() { return db::toText(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'"))); }
  // Series U note 000041 of client 00042 writing off `quantidade` of
  // product 10001 from batch L1, through its working line.
  QString baixanota(double quantidade) {
    // The working table is emptied so that it holds just this call's line. The road that saves a
    // note again calls this twice, with 2 and then with 1, and a line left from the first call
    // would stand beside the second.
    faz("BNC1", QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    // RETURNING gives the working line's id, which the request below has to carry together with
    // the same number, product, batch and quantity.
    const qint64 id = db::toInteger(bnc1().scalar(
        QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE, QUANTIDADE, [CODIGO PEDIDO]) "
                       "VALUES ('000041', '10001', 'L1', ?, '0004224001') RETURNING id"),
        {quantidade}));
    fiscal::PedidoDeBaixa p;
    p.linhas = {{id, QStringLiteral("000041"), QStringLiteral("10001"), QStringLiteral("L1"), quantidade, QStringLiteral("0004224001")}};
    p.baixartodos = true;
    p.numero = QStringLiteral("000041");
    // Type 1 here has to agree with the type devolvenota passes when it gives the note's write-off
    // back; with another type it would be asking for a different note's movements.
    p.tiponota = 1;
    p.cnpjempresa = Empresa;
    p.nomedestino = QStringLiteral("ACME");
    p.agora = QDateTime(Hoje, QTime(9, 0));
    // A failed write-off comes back as text starting with "Erro", which palavras refuses when this
    // is the road itself. When it is only the preparation, notabaixada turns the same text into an
    // exception.
    const fiscal::BaixaDaNota b = fiscal::baixaestoquenota(bnc(), bnc1(), p);
    return b.ok() ? QString() : QStringLiteral("Erro %1 na linha: %2 (%3)").arg(b.erro).arg(b.passo).arg(b.produto);
  }
  // Moves 1 of batch L1 (out, or into stock giving back the write-off
  // `devolve`), under the product's lock.
  QString move(bool entrada, std::optional<qint64> devolve = std::nullopt) {
    // The transaction is opened before the lock so that the lock, the move and the commit are one
    // unit. The product locked has to be the one moved, 10001 in both places.
    db::Transaction tx(banco());
    registers::travaestoque(bnc(), QStringLiteral("10001"));
    registers::MovimentoDeLote m;
    // The product is set in the move and in the movement it records, which are separate fields;
    // the two have to name the same product.
    m.produto = m.movimento.produto = QStringLiteral("10001");
    m.lote = QStringLiteral("L1");
    m.quantidade = 1;
    m.entrada = entrada;
    // A move out has to choose a batch with stock available, while one into stock accepts the
    // batch whatever it holds.
    m.escolha = entrada ? registers::EscolhaLote::Qualquer : registers::EscolhaLote::Disponivel;
    m.movimento.nota = QStringLiteral("AJUSTE");
    m.movimento.recebimento = Hoje;
    // The id of the write-off being given back, or nothing for a plain move. With an id and a
    // quantity of 1 against a write-off of 2, that write-off ends with 1 in its devolvido column.
    m.movimento.devolve = devolve;
    const registers::ResultadoMovimento r = registers::movimentaestoque(bnc(), m);
    tx.commit();
    // Any result but Movido becomes "Erro: " and the result's number, which the driver's check of
    // the words turns into a failure.
    return r.resultado == registers::ResultadoMovimento::Movido ? QString() : QStringLiteral("Erro: %1").arg(int(r.resultado));
  }

  // A receivable of client 00042, paid (PAGO), paid in part (30 in cash on
  // 12/03/2026) or open.
  enum class Titulo { Pago, Parcial, Aberto };
  // The state decides three columns together. Pago sets PAGO, a payment date of 12/03/2026 and 100
  // in cash; Parcial leaves PAGO false but keeps the date and 30 in cash; Aberto has a null date
  // and no money. The total is 100 and the due date 10/03/2026 in the three cases, and the
  // settlement roads look the title up by that due date.
  void receber(const QString& codigo, Titulo t, const QString& nota = {}, const QString& cnpj = Empresa) {
    testsupport::clientenomeado(QStringLiteral("00042"));
    // TITULO is built from the code, so T1 gets 0000T1; titulonatela builds it the same way, which
    // keeps the form from showing a change there. The bank is 341, the one the collection list and
    // the remittance's separation ask for. Columns such as the salesman and the quote are not
    // written here, so roads that need them add an UPDATE.
    faz("BNC",
        QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [NOME CLIENTE], [NUMERO DA NOTA], "
                       "[DATA VENCIMENTO], [VALOR DESTA PARCELA], [VALOR TOTAL A PAGAR], PAGO, [DATA DO PAGAMENTO], "
                       "[VALOR EM DINHEIRO], TITULO, [NUMERO DO BANCO]) VALUES (?, ?, '00042', 'ACME', ?, ?, 100, 100, ?, ?, ?, ?, '341')"),
        {codigo, cnpj, nota, QDate(2026, 3, 10).startOfDay(), t == Titulo::Pago,
         t == Titulo::Aberto ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(QDate(2026, 3, 12).startOfDay()),
         QVariant::fromValue(t == Titulo::Aberto ? Money() : t == Titulo::Pago ? Money::fromUnits(100) : Money::fromUnits(30)),
         QStringLiteral("0000") + codigo.left(4)});
  }
  // A payable of supplier 00099, paid or paid in part, as receber.
  void pagar(const QString& codigo, Titulo t) {
    // Meant for Pago or Parcial, the states the roads ask for: the money is either 100 or 30, with
    // no case for an open payable. The total and the dates match receber's, so that the shared
    // settlement lambda finds a payable by the same due date as a receivable.
    faz("BNC",
        QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, [CODIGO DO CEDENTE], [NOME DO CEDENTE], [DATA VENCIMENTO], "
                       "[VALOR DESTA PARCELA], [VALOR TOTAL A PAGAR], PAGO, [DATA DO PAGAMENTO], [VALOR PAGO EM DINHEIRO]) "
                       "VALUES (?, ?, '00099', 'FORNECE', ?, 100, 100, ?, ?, ?)"),
        {codigo, Empresa, QDate(2026, 3, 10).startOfDay(), t == Titulo::Pago,
         t == Titulo::Aberto ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(QDate(2026, 3, 12).startOfDay()),
         QVariant::fromValue(t == Titulo::Pago ? Money::fromUnits(100) : Money::fromUnits(30))});
  }

  // A column of the receivable of that code, as text.
  QString doreceber(const QString& codigo, const char* coluna) {
    // The column's name is spliced in, between brackets because many hold spaces, since a name
    // can't be bound as a parameter; the code is bound. A title that no longer exists reads as
    // empty text, which the join's road uses to see that T4 went.
    const QVariant v = bnc().scalar(QStringLiteral("SELECT [%1] FROM [CONTAS A RECEBER] WHERE CODIGO = ?").arg(QLatin1String(coluna)),
                                    {codigo});
    // Amounts go through Money whether the column comes back as Money or as a double, so 10 reads
    // "10,00" either way. Other types keep their plain text, a true mark reading "True".
    return v.metaType() == QMetaType::fromType<Money>() || v.typeId() == QMetaType::Double ? db::toMoney(v).format() : db::toText(v);
  }
  // Empty when the text is what is wanted, else both.
  static QString espera(const QString& visto, const QString& esperado) {
    // Follows confere's contract: empty means the road did its work. Otherwise the text gives what
    // was found and what was wanted, and the driver prints it in the failure.
    return visto == esperado ? QString() : QStringLiteral("%1, not %2").arg(visto, esperado);
  }

  // The form of a receivable settled on 12/03/2026, all its money 30 in cash.
  finance::PedidoGravacao titulonatela(const QString& codigo, const QString& entrada) {
    // The fields repeat what receber stores for a Parcial title: 100 to pay, 30 in cash, the same
    // due and payment dates, title number and bank. Saved as it is over such a title it changes
    // nothing of the money, so each road alters just the field it is about, such as the 30 lowered
    // to 20.
    finance::PedidoGravacao p;
    finance::FichaTitulo& f = p.ficha;
    f.codigo = codigo;
    f.codigocliente = QStringLiteral("00042");
    f.datavencimento = QStringLiteral("10/03/2026");
    f.datapagamento = QStringLiteral("12/03/2026");
    // The account number of the register caixa() makes. The entry passed in as `entrada` must come
    // from that helper, called in the road's preparation.
    f.contacaixa = QStringLiteral("1111");
    f.parcela = f.totalapagar = QStringLiteral("100");
    f.dinheiro = QStringLiteral("30");
    f.titulo = QStringLiteral("0000") + codigo.left(4);
    f.numerobanco = QStringLiteral("341");
    p.caixa = entrada;
    p.nomecliente = QStringLiteral("ACME");
    return p;
  }
  // Saves the form and turns the outcome into words. A failed step becomes text starting with
  // "Erro", which fails the road; a refusal becomes the program's own message. The answers are
  // empty by default, and roads that pay in part pass the ones that open a title for the rest.
  QString gravatitulo(const finance::PedidoGravacao& p, const finance::Respostas& r = {}) {
    const finance::ResultadoGravacao g =
        finance::gravatitulo(bnc(), bnc1(), p, r, {}, Empresa, false, Hoje, QStringLiteral("Contas a Receber"));
    if (g.fim == finance::FimGravacao::Falhou) return QStringLiteral("Erro %1 na linha: %2").arg(g.erro).arg(g.passo);
    return finance::mensagemrecusa(g.recusa, p.ficha.codigo);
  }

  // A cheque of post PD001, number 000123, account 4455, of 50 good for
  // 20/03/2026: deposited, or open.
  void cheque(bool pago) {
    // Post, number and account are the identity the roads repeat when they save the cheque again;
    // the amount of 50 is what they change to 60 to be refused. BANCO is not written, so the road
    // that may still fill it in can be seen to have done so.
    faz("BNC5",
        QStringLiteral("INSERT INTO CHEQUES (POSTO, [NUMERO DO CHEQUE], VALOR, [CONTA CORRENTE], [BOM PARA], [CODIGO DO CLIENTE], pago) "
                       "VALUES (TRUE, '000123', 50, '4455', ?, 'PD001', ?)"),
        {QDate(2026, 3, 20), pago});
  }

  // NF-e or NFC-e 000041 the authority holds: authorised, its batch
  // received and no answer, or cancelled (its mark left empty).
  enum class Nfe { Autorizada, Recebida, Cancelada };
  void nfe(const QString& tabela, Nfe como) {
    // The header is made only when missing, because the item roads have already saved it through
    // linhadanota and a second insert would give the note two headers.
    if (!temnota(tabela)) nota(tabela, QStringLiteral("000041"), true);
    // The updates carry no WHERE: they rely on note 000041 being alone in the table, which holds
    // because the driver empties the final tables before each road.
    switch (como) {
      case Nfe::Autorizada:
        faz("BNC", QStringLiteral("UPDATE [%1] SET protocolo = '351000000000001', autorizacao = '135240000000001 15/03/2024 10:00:00', "
                                  "Transmitida = TRUE, assinada = TRUE").arg(tabela));
        break;
      case Nfe::Recebida:
        // A protocol without an authorisation: the batch was received and nothing came back. This
        // is the state in which a new save passes under its undo, while the deletion is still
        // refused.
        faz("BNC", QStringLiteral("UPDATE [%1] SET protocolo = '351000000000001', Transmitida = TRUE, assinada = FALSE").arg(tabela));
        break;
      case Nfe::Cancelada:
        // Leaves CANCELADA null and writes only the authority's cancellation, so the road shows
        // that the save is refused on the authority's answer alone, without the program's own
        // mark.
        faz("BNC", QStringLiteral("UPDATE [%1] SET cancelamento = '135240000000009 16/03/2024 10:00:00', CANCELADA = NULL").arg(tabela));
        break;
    }
  }
  // Service invoice 000041, issued by the city.
  void nfse() {
    // Makes the header where there is none yet, then gives it the city's number and verification
    // code. The consultation road later sends these same two values, so what it records agrees
    // with what is stored.
    if (!temnota(QStringLiteral("NOTAS1"))) nota(QStringLiteral("NOTAS1"), QStringLiteral("000041"), true);
    faz("BNC", QStringLiteral("UPDATE NOTAS1 SET numeronfse = '2024000077', codigoverificacao = 'ABCD1234'"));
  }
  // Looks for the number alone, whatever the note's status. No row gives a null scalar, which
  // means the note is still to be made.
  bool temnota(const QString& tabela) {
    return !db::isNull(bnc().scalar(QStringLiteral("SELECT 1 FROM [%1] WHERE [NUMERO DA NOTA] = '000041' LIMIT 1").arg(tabela)));
  }
  // A line of note 000041 in a final item table, its note saved but not yet
  // held (the line goes in first); the status of its type.
  void linhadanota(const QString& tabela) {
    // MOVIMENTOS VENDAS1 is the one item table whose lines are written with status false; the
    // other four take true.
    const bool status = tabela.compare(QLatin1String("MOVIMENTOS VENDAS1"), Qt::CaseInsensitive) != 0;
    // The header table is worked out from the item table's name: an NFCE ending gives NFCE, a
    // final 1 gives NOTAS1, anything else NOTAS. So MOVIMENTO VENDAS SERVICOS1 belongs to NOTAS1
    // and MOVIMENTOS VENDAS to NOTAS. The list of item tables in estradas() states the same pairs
    // by hand, and the two must agree.
    const QString cabecalho = tabela.endsWith(QLatin1String("NFCE"), Qt::CaseInsensitive) ? QStringLiteral("NFCE")
                              : tabela.endsWith(u'1') ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS");
    // A NOTAS1 header has status true even when its MOVIMENTOS VENDAS1 line has false, so the
    // line's status can't simply be reused for it.
    nota(cabecalho, QStringLiteral("000041"), cabecalho == QLatin1String("NOTAS1") ? true : status);
    faz("BNC", QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], status, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('000041', ?, '10001', 2)")
                   .arg(tabela),
        {status});
  }

  // Part 10001 of order 0001224001, unit 00010/C1, written off by hand
  // with no movement that names it; its key.
  void peca() {
    // The part is inserted already marked written off, straight into the table, so stock has no
    // movement for it. That is what makes the giving-back roads refuse it; pecacommovimento makes
    // the opposite case.
    testsupport::umproduto(QStringLiteral("10001"), QStringLiteral("GATILHO"));
    faz("BNC4", QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], LOTE, QUANTIDADE, "
                               "BAIXADO) VALUES ('0001224001', '00010', 'C1', '10001', 'L1', 2, TRUE)"));
  }
  // Reads without a WHERE, so it is for roads where peca made the table's single row.
  qint64 chavedapeca() { return db::toInteger(c("BNC4").scalar(QStringLiteral("SELECT [__chave] FROM PECAS"))); }
  // The same part of 2 written off now by the replacement form from batch
  // L1 of 5, its movement naming it.
  void pecacommovimento() {
    // Goes through the replacement form's own save rather than a raw insert, because only that
    // path leaves the movement the part can later be given back through. The batch has to exist
    // first, with at least the 2 the part takes.
    loteL1();
    workshop::EntradaPeca p;
    // The part and its write-off are separate records of the request. Order, product, batch,
    // quantity and client are assigned to both at once so that they can't differ.
    p.peca.ordem = p.baixa.ordem = QStringLiteral("0001224001");
    p.peca.servico = QStringLiteral("00010");
    p.peca.cilindro = QStringLiteral("C1");
    p.peca.produto = p.baixa.produto = QStringLiteral("10001");
    p.peca.lote = p.baixa.lote = QStringLiteral("L1");
    p.peca.quantidade = p.baixa.quantidade = 2;
    p.peca.data = Hoje;
    p.peca.cliente = p.baixa.cliente = QStringLiteral("00042");
    p.baixa.data = QStringLiteral("02/03/2026");
    // Writes the part off at once instead of leaving it pending, so the save itself makes both the
    // final row and its movement.
    p.imediata = true;
    const workshop::GravacaoPeca g = workshop::gravapeca(bnc(), c("BNC4"), c("BNC5"), p);
    // Thrown rather than returned: the driver catches it around prepara and reports that the rows
    // could not be made, instead of running the road against nothing.
    if (g.acao != workshop::GravacaoPeca::Nova) throw std::runtime_error(g.erro.toStdString());
  }
  // The order of that number, where none has it yet: its units name it.
  void ordem(const QString& numero) {
    // The driver empties the final tables, the clients and the cash registers, but not ORDEM, so
    // an order made by an earlier road may still be there. The count keeps it from being inserted
    // twice.
    if (db::toInteger(c("BNC4").scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero})) == 0)
      faz("BNC4", QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {numero});
  }
  // Unit P1 (service 00010, serial C1) of order 0001224001 with that seal,
  // alone in the units table; its INDICE.
  qint64 unidade(const QString& selo = {}) {
    // The order comes before the unit, which names it. The units table is then emptied, as earlier
    // roads may have left units in it, and the new unit's INDICE is returned because the sheet's
    // deletion and the unit list work by it.
    ordem(QStringLiteral("0001224001"));
    faz("BNC4", QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    return db::toInteger(c("BNC4").scalar(
        QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
                       "[NUMERO DO SELO], APROVADO) VALUES ('0001224001', '00010', 'C1', 'P1', ?, TRUE) RETURNING INDICE"),
        {selo}));
  }
  // A liferaft checklist's line that stock left for, with no write-off
  // that names it.
  void balsa() {
    // Inserted straight as written off, with a total of 2 and 2 already taken from stock. What was
    // found, replaced or completed is not set, so the road about unused lines has to put zeros
    // there itself. Ship 1, raft 2 and order 3 are the keys the roads look it up by.
    faz("BNC5", QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], TOTAL, baixado, "
                               "[QUANTIDADE BAIXADA]) VALUES (1, 2, 3, '10001', 2, TRUE, 2)"));
  }
  // Expects one line in the table, as balsa and balsabaixada leave it; dabalsa reads its columns
  // on the same footing.
  int iddabalsa() { return int(db::toInteger(c("BNC5").scalar(QStringLiteral("SELECT ID FROM [EQUIPAMENTOS BALSA]")))); }
  // A column of that line, as text.
  QString dabalsa(const char* coluna) {
    return db::toText(c("BNC5").scalar(QStringLiteral("SELECT [%1] FROM [EQUIPAMENTOS BALSA]").arg(QLatin1String(coluna))));
  }
  // The same line, unused (nothing found, replaced or completed), written
  // off now by the run from batch L1 of 5: its movement names it.
  void balsabaixada() {
    // The batch must be in place before the run, which takes the line's 2 out of it. The zeros
    // mark the line as unused, which is what lets the road drop it afterwards and give the 2 back.
    loteL1();
    faz("BNC5", QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], ENCONTRADO, SUBSTITUIDO, "
                               "COMPLETADO, TOTAL) VALUES (1, 2, 3, '10001', 0, 0, 0, 2)"));
    // The run returns how many lines it wrote off. Anything but 1 means there is no final line for
    // the road to meet, so the preparation stops there with an exception.
    if (marine::baixaequipamentos(c("BNC5"), bnc(), {iddabalsa()}, QStringLiteral("00042"), QStringLiteral("3.1"), Hoje) != 1)
      throw std::runtime_error("the line was not written off");
  }
  // A written-off line of counter sale 7.
  void linhadebalcao() {
    // The sale itself stays open and just its line is marked written off, so the roads over BALCAO
    // MOVIMENTOS are judged on the line's own mark and not on a closed sale.
    faz("BNC", QStringLiteral("INSERT INTO BALCAO ([CODIGO LANCAMENTO], FECHADA) VALUES (7, FALSE)"));
    faz("BNC", QStringLiteral("INSERT INTO [BALCAO MOVIMENTOS] ([CODIGO DA VENDA], SERVICO, Descricao, Quantidade, BAIXADO) "
                              "VALUES (7, '10001', 'RECARGA', 1, TRUE)"));
  }
  // Salesman 00007 at 5% of sales and services, and series U note 000041
  // of 100 in products he sold to client 00042, paid on its first
  // instalment's title; 3 of his commission of the note paid to him.
  void notacomissionada() {
    // The salesmen's register is not among the tables the driver empties, so it is cleared here
    // before 00007 is made at 5%. The figures are chosen to leave a remainder: 5% of the 100 in
    // products is 5, of which 3 is recorded as paid, so a recomputation must leave exactly 2
    // unpaid.
    faz("BNC", QStringLiteral("DELETE FROM VENDEDOR"));
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("JOSE"), [](sales::FichaVendedor& v) {
      v.comissaovendas = v.comissaoservicos = QStringLiteral("5");
    });
    nota(QStringLiteral("NOTAS"), QStringLiteral("000041"), false,
         QStringLiteral("VENDEDOR, [DATA EMISSAO], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DA NOTA], [VALOR DA PRIMEIRA], "
                        "CANCELADA, SAIDA"),
         {QStringLiteral("00007"), QDateTime(Hoje, QTime()), QVariant::fromValue(Money::fromUnits(100)),
          QVariant::fromValue(Money::fromUnits(100)), QVariant::fromValue(Money::fromUnits(100)), false, true});
    // The title's code comes from sales::codigoconta for the note's first instalment of type 1, so
    // the separations can tie the payment to the note. The update after it has no WHERE and counts
    // on this being the table's single title.
    receber(sales::codigoconta(QStringLiteral("000041"), 1, 1), Titulo::Pago, QStringLiteral("000041"));
    faz("BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET [CODIGO DO VENDEDOR] = '00007', comissaopaga = FALSE, [DATA EMISSAO] = ?"),
        {QDateTime(Hoje, QTime())});
    // The paid 3 goes under the note's own entry code, from lancamentonota, the same code the
    // recomputing road passes. Under any other code the earlier payment would not be set against
    // the 5.
    faz("BNC", QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [NUMERO NOTA], cnpj, TOTAL, PAGO, "
                              "[DATA DO PAGAMENTO]) VALUES ('00007', ?, '000041', ?, 3, TRUE, ?)"),
        {sales::lancamentonota(QStringLiteral("000041"), 1), Empresa, QDate(2026, 3, 12).startOfDay()});
  }
  // What of it is still to pay him: the unpaid rows' commission.
  QString aindaapagar() {
    // Sums the unpaid rows only, so the 3 already paid is left out. After a correct recomputation
    // it reads "2,00"; "5,00" would mean the whole commission was made again beside the paid row.
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT SUM(TOTAL) FROM [COMISSOES DE VENDA] WHERE PAGO = FALSE"))).format();
  }

  // Route order 0015024PD003 of post PD003, closed today, with its line
  // sold this morning; its commission paid or not. The post registered
  // first where it is not yet.
  void pedido(bool comissaopaga) {
    // The posts' register is not emptied between roads, so the insert takes effect only when PD003
    // is missing.
    faz("BNC5", QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) SELECT 'PD003', 'POSTO' "
                               "WHERE NOT EXISTS (SELECT 1 FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = 'PD003')"));
    faz("BNC5", QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], [PEDIDO FECHADO], [VALOR DO PEDIDO], "
                               "[DATADE EMISSAO]) VALUES ('0015024PD003', 'PD003', TRUE, 50, ?)"),
        {QDateTime(Hoje, QTime())});
    // The line's time is 08:00 while the order's is midnight. The settlement road asks for the
    // period from today to today, so the period's last day has to reach past its midnight for such
    // a line to be included.
    faz("BNC5", QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [NUMERO ITEM], VENDEDOR, COMISSAO, PAGO, data) "
                               "VALUES ('0015024PD003', 1, '00007', 2, ?, ?)"),
        {comissaopaga, QDateTime(Hoje, QTime(8, 0))});
  }

  // A header of NOTAS, NOTAS1 or NFCE with the marks given: authorised,
  // cancelled, received or issued by the city.
  void nota(const QString& tabela, const QString& numero, bool status, const QString& marcas = {}, const db::Params& valores = {}) {
    // Client 00042 is put in place first, as the header names it. The order is stored as ANTIGA
    // because the saves in estradas() send NOVA: a refused save that wrote anyway would leave a
    // different order in the header.
    testsupport::clientenomeado(QStringLiteral("00042"));
    // `marcas` is a ready list of column names, bracketed by the caller where needed, and
    // `valores` must hold one value for each, in the same order: the placeholders are made from
    // the number of values. notacomissionada passes seven names and seven values, giving nine
    // parameters with the number and the status.
    faz("BNC",
        QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE], [CODIGO PEDIDO]%2) VALUES (?, ?, '00042', "
                       "'ANTIGA'%3)")
            .arg(tabela, marcas.isEmpty() ? QString() : QStringLiteral(", ") + marcas, QStringLiteral(", ?").repeated(int(valores.size()))),
        db::Params{numero, status} + valores);
  }
};

// The rows of the table its rule keeps, each as the columns that rule
// keeps of it: the final rows (a line final by its owner: every line, the
// roads make only final owners), then those kept in part. What a road that
// changes only what it may, or is refused, leaves as it was.
QStringList guardadas(Estradas& e, const db::TableDef& t) {
  // Each kept row becomes one line of text: the rule's name, then the guarded columns joined by
  // bars, as in "final|..." or "parte|...". Columns outside the guarded list are left out, so a
  // road may change them without the comparison noticing. The rule's name is included so that a
  // row moving from one kind to the other reads as a change.
  QStringList linhas;
  // Runs one select for one rule. Column names are bracketed because many hold spaces, and an
  // empty condition leaves out the WHERE, which reads the whole table.
  const auto le = [&](const char* regra, const QStringList& colunas, const QString& condicao) {
    QStringList lista;
    for (const QString& col : colunas) lista << QStringLiteral("[%1]").arg(col);
    const db::Rows r = e.banco().select(
        t.catalog, QStringLiteral("SELECT %1 FROM [%2]%3")
                       .arg(lista.join(QStringLiteral(", ")), t.name,
                            condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao));
    // The values come in one flat list, row after row. With 3 columns, column 1 of row 2 is at 2 *
    // 3 + 1 = 7. `n` must stay the number of columns selected, or the values would be read into
    // the wrong rows.
    const size_t n = size_t(lista.size());
    for (int i = 0; i < r.rowCount; ++i) {
      QStringList v{QString::fromLatin1(regra)};
      for (size_t k = 0; k < n; ++k) v << db::toText(r.values[size_t(i) * n + k]);
      linhas << v.join(u'|');
    }
  };
  // A table is read here when its rule has a condition or when its lines are final through their
  // owner. In the second case the condition may be empty, and then each line of the table is
  // taken.
  if (!t.finalRule.condition.isEmpty() || t.finalRule.owner) le("final", t.finalRule.guarded, t.finalRule.condition);
  // Rows kept in part exclude the ones already taken as final, so a row meeting both conditions is
  // listed once, under "final". The conditions are put in parentheses so that an OR inside them
  // doesn't mix with the AND NOT added here.
  if (const auto& p = t.finalRule.part)
    le("parte", p->guarded,
       QStringLiteral("(%1)").arg(p->condition) +
           (t.finalRule.condition.isEmpty() ? QString() : QStringLiteral(" AND NOT (%1)").arg(t.finalRule.condition)));
  // The selects ask for no order, so the lines are sorted to keep lists and messages steady from
  // run to run. The driver looks each line up by its text and doesn't depend on the order.
  linhas.sort();
  return linhas;
}

// The words a road may say: never the database's error, its number or its
// text of a final row.
bool palavras(const QString& texto) {
  // Matches a ten-digit number beginning with 2147, with or without a minus sign, anywhere in the
  // text. It is static so that the expression is built once for the many roads.
  static const QRegularExpression numero(QStringLiteral("-?2147\\d{6}"));
  // Three things fail a text: such a number, the database's own sentence about a final row, and a
  // beginning of "Erro". The road lambdas use that last one on purpose, putting "Erro" before any
  // unexpected failure so that it can't pass for a refusal in words. An empty text passes here;
  // whether words were needed is judged later, by the road's kind.
  return !texto.contains(numero) && !texto.contains(QStringLiteral("já está paga, baixada, usada ou autorizada")) &&
         !texto.startsWith(QStringLiteral("Erro"));
}

// --- The roads, table by table -----------------------------------------------------------

using Mapa = std::map<QString, std::vector<Estrada>>;  // by catalog.table, lower case

// Lower case on both sides lets the roads be listed as "CHEQUES" or "selos" however the schema
// spells them. The driver builds its key from the schema with this same function, so
// "mestre1.contas pagar" is found either way.
QString chave(const QString& catalogo, const QString& tabela) { return (catalogo + u'.' + tabela).toLower(); }

// Builds the whole list before any road runs; nothing here touches the database. Because the
// lambdas run after this function has returned, they capture by value. A table's first group is
// assigned and later groups are appended with insert: a second assignment to the same key would
// silently drop the roads listed before it.
Mapa estradas() {
  using T = Estradas::Titulo;
  Mapa m;
  // The answers that have a part payment open a title for what is left. Paying 50 of T1's 100 with
  // them leaves a T1/A of 50.
  const finance::Respostas gerarnova{true, QDate(2026, 4, 10), std::nullopt};
  // Builds a road that settles one title or payable through the settlement form. The preparation
  // must have opened a register, because the result of caixadabaixa is used without a test, and
  // must have made the code with the due date 10/03/2026, by which localizaconta finds it.
  const auto liquida = [](finance::ModoBaixa modo, const char* codigo) {
    return [modo, codigo](Estradas& e) {
      finance::LiquidacaoConta l;
      l.modo = modo;
      l.caixa = *finance::caixadabaixa(e.bnc(), e.entrada, {});
      // Different from the 12/03/2026 that receber and pagar store, so a payment date written over
      // would not look like the old one.
      l.pagamento = QDate(2026, 3, 15);
      const std::optional<finance::ContaDaBaixa> conta =
          finance::localizaconta(e.bnc(), modo, {QString::fromLatin1(codigo), QStringLiteral("10/03/2026")}, {});
      const finance::ResultadoLiquidacao r = finance::liquidaconta(e.bnc(), e.bnc1(), l, *conta);
      // A numbered error gives text starting with "Erro", which fails the road. Otherwise the
      // words are the form's own for an account it did not settle.
      return r.erro ? QStringLiteral("Erro : %1 - %2").arg(r.erro).arg(r.descricao)
                    : finance::mensagemnaobaixada(r, QString::fromLatin1(codigo));
    };
  };
  // Builds a save of the payables form from the code, the total, the cash and whether the password
  // released it. The due payment date is the stored 12/03/2026, so with "100" and "10" the only
  // difference from a payable paid in part is the money, 30 against 10.
  const auto conta = [](const char* codigo, const char* total, const char* dinheiro, bool liberada) {
    return [=](Estradas& e) {
      finance::PedidoConta p;
      p.ficha.codigo = QString::fromLatin1(codigo);
      p.ficha.parcela = p.ficha.totalapagar = QString::fromLatin1(total);
      p.ficha.dinheiro = QString::fromLatin1(dinheiro);
      p.ficha.datapagamento = QStringLiteral("12/03/2026");
      p.caixa = e.entrada;
      p.liberada = liberada;
      const finance::ResultadoConta r =
          finance::gravaconta(e.bnc(), e.bnc1(), p, {}, {}, Empresa, false, Hoje, QStringLiteral("Contas a Pagar"));
      return finance::mensagemrecusaconta(r.recusa, p.ficha.codigo);
    };
  };
  // Builds a stock reset with a single box ticked: `l{}` starts with the boxes clear and only the
  // given one is set. The roads use 0 for the batches, 1 for the purchase notes, 2 for the
  // movements, 4 for the payables and 5 for the receivables, so each clearing is tried alone.
  const auto zera = [](int caixa) {
    return [caixa](Estradas& e) {
      registers::Limpezas l{};
      l[size_t(caixa)] = true;
      registers::zeraestoque(e.bnc(), e.bnc1(), l);
      return QString();
    };
  };

  // The receivables' first group, mostly about paid titles (PAGO) and titles paid in part. Where a
  // road treats both alike, T1 is paid and T2 part paid, so one run covers both halves of the
  // rule.
  m[chave("mestre1", "CONTAS A RECEBER")] = {
      {"the receivable form saving a paid title", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.receber("T1", T::Pago);
       },
       [](Estradas& e) { return e.gravatitulo(e.titulonatela("T1", e.entrada)); }},
      {"the receivable form saving a title paid in part with its discount corrected", Via::Limita, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.receber("T1", T::Parcial);
       },
       [](Estradas& e) {
         // A discount of 10 on 100 leaves 90 to pay while the cash stays at 30. The money already
         // received is untouched, so the save goes through and the discount must read "10,00"
         // afterwards.
         finance::PedidoGravacao p = e.titulonatela("T1", e.entrada);
         p.ficha.desconto = QStringLiteral("10");
         p.ficha.totalapagar = QStringLiteral("90");
         return e.gravatitulo(p);
       },
       [](Estradas& e) { return Estradas::espera(e.doreceber("T1", "VALOR DESCONTO"), QStringLiteral("10,00")); }},
      {"the receivable form saving a title paid in part with less money", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.receber("T1", T::Parcial);
       },
       [](Estradas& e) {
         // The same form with the cash lowered from 30 to 20, which would take back money already
         // received; this one must be refused.
         finance::PedidoGravacao p = e.titulonatela("T1", e.entrada);
         p.ficha.dinheiro = QStringLiteral("20");
         return e.gravatitulo(p);
       }},
      {"the receivable form paying more of a title paid in part", Via::Desfaz, QStringLiteral("novo pagamento de conta paga em parte"),
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.receber("T1", T::Parcial);
       },
       [gerarnova](Estradas& e) {
         // The cash rises from 30 to 50, so the payment already stored is replaced and the row
         // passes under its undo. Of the 100, 50 is left, and the answers have it opened as T1/A;
         // the check reads both amounts as "50,00 50,00".
         finance::PedidoGravacao p = e.titulonatela("T1", e.entrada);
         p.ficha.dinheiro = QStringLiteral("50");
         return e.gravatitulo(p, gerarnova);
       },
       [](Estradas& e) {
         return Estradas::espera(e.doreceber("T1", "VALOR EM DINHEIRO") + u' ' + e.doreceber("T1/A", "VALOR TOTAL A PAGAR"),
                                 QStringLiteral("50,00 50,00"));
       }},
      {"the receivable form's part payment whose difference title has a payment", Via::Recusa, {},
       [](Estradas& e) {
         // Here the final row met is not the title being saved. T1 is open, but paying 30 of it
         // would open T1/A for the rest, and that code already holds a title with a payment. The
         // save must be refused as a whole instead of writing over T1/A.
         e.entrada = e.caixa();
         e.receber("T1", T::Aberto);
         e.receber("T1/A", T::Parcial);
       },
       [gerarnova](Estradas& e) { return e.gravatitulo(e.titulonatela("T1", e.entrada), gerarnova); }},
      {"the receivable form's deletion", Via::Limita, {},
       [](Estradas& e) {
         e.receber("T1", T::Pago);
         e.receber("T2", T::Parcial);
       },
       [](Estradas& e) {
         // Neither title may go. The results are not looked at, as the comparison of the kept rows
         // shows whether they are still there.
         for (const char* t : {"T1", "T2"}) finance::excluititulo(e.bnc(), QString::fromLatin1(t), {}, Empresa);
         return QString();
       }},
      {"a join whose first title is paid", Via::Recusa, {},
       [](Estradas& e) {
         // The first title of the list is the one that takes in the others' amounts, so when it is
         // paid there is nothing the join may add to and it is refused.
         e.receber("T1", T::Pago);
         e.receber("T2", T::Aberto);
       },
       [](Estradas& e) { return finance::mensagemjuncao(finance::juntatitulos(e.bnc(), {"T1", "T2"}, {}, Empresa)); }},
      {"a join of titles with a payment", Via::Limita, {},
       [](Estradas& e) {
         // Four titles to show which may be taken in: T1, part paid, receives; T2 and T3 have
         // payments and must stay; T4 is open and is the one joined.
         e.receber("T1", T::Parcial);
         e.receber("T2", T::Pago);
         e.receber("T3", T::Parcial);
         e.receber("T4", T::Aberto);
       },
       [](Estradas& e) { return finance::mensagemjuncao(finance::juntatitulos(e.bnc(), {"T1", "T2", "T3", "T4"}, {}, Empresa)); },
       [](Estradas& e) {
         // T1's 100 plus T4's 100 makes 200, and T4 no longer exists, so its code reads as empty.
         // That is why the expected text ends in a space. A result of 300 or 400 would mean that a
         // title with a payment was joined as well.
         return Estradas::espera(e.doreceber("T1", "VALOR DESTA PARCELA") + u' ' + e.doreceber("T4", "CODIGO"), QStringLiteral("200,00 "));
       }},
      {"the settlement form's history panel over a paid title", Via::Recusa, {},
       [](Estradas& e) { e.receber("T1", T::Pago); },
       [](Estradas& e) {
         const finance::PainelConta p{QStringLiteral("T1"), QStringLiteral("ligou"), QStringLiteral("cobrar"), QStringLiteral("5"),
                                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("95"), Empresa};
         // Gathers the words of each failed write of the panel. A failure that brings no message
         // of its own becomes "Erro Gravando", which the check of the words refuses, so only a
         // worded refusal passes. Inside this lambda the name hides the palavras function.
         QString palavras;
         for (const finance::FalhaPainel& f : finance::gravapainel(e.bnc(), finance::ModoBaixa::Receber, p, QDateTime(Hoje, QTime()), {}))
           palavras += f.mensagem.isEmpty() ? QStringLiteral("Erro Gravando  %1 na linha: 0").arg(f.erro) : f.mensagem;
         return palavras;
       }},
      {"the settlement form settling a paid title released by the password", Via::Limita, {},
       [](Estradas& e) {
         // The title is already paid and is settled again with a new payment date of 15/03/2026.
         // What was stored of the first payment must still read the same afterwards.
         e.entrada = e.caixa();
         e.receber("T1", T::Pago);
       },
       liquida(finance::ModoBaixa::Receber, "T1")},
      {"the settlement form settling a title paid in part", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.receber("T1", T::Parcial);
       },
       liquida(finance::ModoBaixa::Receber, "T1")},
      {"the collection selection's marks", Via::Limita, {},
       [](Estradas& e) {
         e.receber("T1", T::Pago);
         e.receber("T2", T::Parcial);
       },
       [](Estradas& e) {
         // Three writes in a row, each able to touch the final rows: one title marked by its code,
         // a range from T1 to T9 that takes in both, and the listing by bank 341 over the whole of
         // 2026.
         finance::marcacobranca(e.bnc(), QStringLiteral("T1"), true, {});
         finance::marcafaixa(e.bnc(), QStringLiteral("T1"), QStringLiteral("T9"), {});
         finance::listacobranca(e.bnc(), QStringLiteral("341"), {QDate(2026, 1, 1), QDate(2026, 12, 31)}, false, {});
         return QString();
       }},
      {"the remittance's separation", Via::Limita, {},
       [](Estradas& e) {
         e.receber("T1", T::Pago);
         e.receber("T2", T::Parcial);
       },
       [](Estradas& e) {
         // The range T1 to T9 and bank 341 are chosen to take in both titles, since receber stores
         // that bank. A range that missed them would leave the rows unchanged and prove nothing.
         finance::PedidoSeparacao p;
         p.inicial = QStringLiteral("T1");
         p.final_ = QStringLiteral("T9");
         p.banco = QStringLiteral("341");
         finance::separacontas(e.bnc(), p, {});
         return QString();
       }},
      {"a series of fixed entries over a paid title's code", Via::Limita, {},
       [](Estradas& e) { e.receber(finance::codigodaserie(QStringLiteral("00042"), 0, QStringLiteral("26"), QStringLiteral("A")), T::Pago); },
       [](Estradas& e) {
         // The series would make two entries of 7, thirty days apart, and its first code is the
         // one the preparation gave to a paid title of 100. Origin, year and letter must be the
         // same as there, or the codes would not meet.
         finance::SerieFixa s;
         s.origem = QStringLiteral("00042");
         s.descricao = QStringLiteral("ACME");
         s.emissao = s.vencimento = QStringLiteral("10/03/2026");
         s.valor = Money::fromUnits(7);
         s.quantidade = 2;
         s.intervalo = 30;
         s.ano = QStringLiteral("26");
         s.letra = QStringLiteral("A");
         return finance::mensagemrecusaserie(finance::lancaserie(e.bnc(), s, Empresa, Hoje).recusa);
       }},
      {"the stock reset's clearing of the receivables", Via::Desfaz, QStringLiteral("zeramento do estoque"),
       [](Estradas& e) {
         e.receber("T1", T::Pago);
         e.receber("T2", T::Parcial);
       },
       zera(5)},
      {"a client's deletion with his paid titles", Via::Recusa, {},
       [](Estradas& e) {
         e.faz("BNC", QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00042', 'ACME')"));
         e.receber("T1", T::Pago);
       },
       [](Estradas&) { return registers::mensagemclientecomfinais(registers::excluicliente(QStringLiteral("00042"), {})); }},
      {"a note's receivables taken back", Via::Limita, {},
       [](Estradas& e) {
         // Instalment 1 is paid and instalment 2 part paid, both coded for a note of type 3. The
         // type passed when they are taken back has to be the same, because the codes are made
         // from it.
         e.receber(fiscal::codigoconta(QStringLiteral("000041"), 1, 3), T::Pago, QStringLiteral("000041"));
         e.receber(fiscal::codigoconta(QStringLiteral("000041"), 2, 3), T::Parcial, QStringLiteral("000041"));
       },
       [](Estradas& e) {
         fiscal::apagacontas(e.bnc(), QStringLiteral("000041"), 3, Empresa, {}, [](int, const platform::NumberedError&) { return false; });
         return QString();
       }},
      {"a note's deletion with its paid receivables", Via::Recusa, {},
       [](Estradas& e) {
         e.nota(QStringLiteral("NOTAS"), QStringLiteral("000041"), false);
         e.receber(fiscal::codigoconta(QStringLiteral("000041"), 1, 1), T::Pago, QStringLiteral("000041"));
       },
       [](Estradas& e) {
         // Receives the codes of the paid titles that stop the deletion, so that the message can
         // name them to the user.
         QStringList pagas;
         const fiscal::Exclusao x =
             fiscal::excluinota(e.bnc(), 1, QStringLiteral("000041"), QStringLiteral("00042"), {}, {}, Empresa, &pagas);
         return fiscal::mensagemexclusao(x, 1, pagas);
       }},
      {"a quote's cancellation with a paid instalment", Via::Recusa, {},
       [](Estradas& e) {
         // The instalment is tied to the quote in two ways: by its code, made from the quote's
         // number, and by the pedido column, which receber doesn't write and the update adds.
         const QString parcela = sales::codigoparcela(QStringLiteral("0004224001"), 1);
         e.receber(parcela, T::Pago);
         e.faz("BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET pedido = '0004224001' WHERE CODIGO = ?"), {parcela});
       },
       [](Estradas& e) {
         return sales::mensagemcancelamento(sales::cancelaorcamento(e.c("BNC7"), e.bnc(), QStringLiteral("0004224001"), {}));
       }},
  };

  // Appended to the group above, because assigning to this key again would replace it. These roads
  // reach the receivables from elsewhere: the bank return, commissions, route orders, the company
  // adjustment, notes, quotes and the slips.
  m[chave("mestre1", "CONTAS A RECEBER")].insert(m[chave("mestre1", "CONTAS A RECEBER")].end(), {
      {"a bank return settling a title paid in part", Via::Desfaz, QStringLiteral("ocorrências do retorno bancário em conta paga"),
       [](Estradas& e) {
         // Occurrence 06 of bank 341 is registered as a settlement and not as a write-off, so that
         // the return has a rule to apply to its line.
         e.faz("BNC", QStringLiteral("INSERT INTO [ocorrencias itau] (nocorrencia, banco, ocorrencia, liquidacao, baixa) "
                                     "VALUES ('06', '341', 'LIQUIDACAO NORMAL', TRUE, FALSE)"));
         e.receber("T1", T::Parcial);
         e.faz("BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET TITULO = '00012345' WHERE CODIGO = 'T1'"));
       },
       [](Estradas& e) {
         // The return file's notices are the road's words. The title had 30 received, and the
         // settlement changes that payment, which is why this passes under an undo and not as a
         // permitted change.
         finance::PedidoRetorno p;
         p.arquivo = QStringLiteral("CN150324.RET");
         p.cnpj = Empresa;
         const finance::ResultadoRetorno r =
             finance::aplicaretorno(e.bnc(), e.bnc1(), nullptr, finance::leretorno(financetest::arquivo341({{}})), p);
         return r.avisos.join(u'\n');
       }},
      {"the salesman's write-off marking the instalments commission-paid", Via::Limita, {},
       [](Estradas& e) {
         // receber writes no salesman, and the write-off picks the titles by salesman, so 00007 is
         // added here.
         e.receber("T1", T::Pago);
         e.faz("BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET [CODIGO DO VENDEDOR] = '00007' WHERE CODIGO = 'T1'"));
       },
       [](Estradas& e) {
         sales::BaixaComissao b;
         b.vendedor = QStringLiteral("00007");
         b.inicio = QDate(2026, 1, 1);
         b.fim = QDate(2026, 12, 31);
         // Asks for the write-off by instalment, which is the branch that reaches the receivables.
         // The similar road under COMISSOES DE VENDA leaves it off.
         b.porparcela = true;
         b.agora = QDateTime(Hoje, QTime(9, 0));
         // marcapagas runs inside a transaction its caller opens and commits, and the road does so
         // as the form would.
         db::Transaction tx(e.banco());
         sales::marcapagas(e.bnc(), b);
         tx.commit();
         return QString();
       }},
      {"a billed route order's cancellation with its receivable paid", Via::Recusa, {},
       [](Estradas& e) {
         // The order's commission is left unpaid so that the refusal can come only from the
         // receivable, whose code is the order's own, 0015024PD003. With the commission paid there
         // would be two reasons and the road would not tell them apart.
         e.pedido(false);
         e.receber("0015024PD003", T::Pago);
       },
       [](Estradas& e) {
         return secondline::mensagemcancelamento(secondline::cancelapedido(e.c("BNC5"), e.bnc(), QStringLiteral("0015024PD003"),
                                                                           security::direitos(),
                                                                           [](const secondline::LancamentoCaixa&) { return true; }));
       }},
      {"the company adjustment stamping a paid title stored without company", Via::Desfaz, company::UndoAjuste,
       [](Estradas& e) { e.receber("T1", T::Pago, {}, QString()); },
       [](Estradas&) {
         return company::linhasrecusadas(company::ajustacnpjs(Empresa, QStringLiteral("Empresas")).recusadas);
       }},
      {"a note's instalments made over its codes' titles with a payment", Via::Limita, {},
       [](Estradas& e) {
         // Instalments 1 and 2 already exist with a payment and 3 does not, so the road shows both
         // halves of its work: two titles left alone and one made.
         e.receber(fiscal::codigoconta(QStringLiteral("000041"), 1, 3), T::Pago, QStringLiteral("000041"));
         e.receber(fiscal::codigoconta(QStringLiteral("000041"), 2, 3), T::Parcial, QStringLiteral("000041"));
       },
       [](Estradas& e) {
         // A note of 300 in three instalments of 100. Its type and number give the same codes as
         // the prepared titles; the third instalment must end up at "100,00" although the first
         // two were not rewritten.
         fiscal::NotaReceber n;
         n.tiponota = 3;
         n.numero = QStringLiteral("000041");
         n.emissao = Hoje;
         n.cliente = QStringLiteral("00042");
         n.nomecliente = QStringLiteral("ACME");
         n.total = Money::fromUnits(300);
         n.cnpjempresa = Empresa;
         for (int i = 0; i < 3; ++i) n.parcelas[size_t(i)] = {Money::fromUnits(100), Hoje.addMonths(i + 1), {}, {}};
         QStringList falhas;
         // Each failed step is written down as a line starting with "Erro", so any failure while
         // the instalments are made fails the road.
         fiscal::geracontas(e.bnc(), e.bnc1(), n, 3, {}, [&](int passo, const platform::NumberedError& erro) {
           falhas << QStringLiteral("Erro %1 na linha: %2").arg(erro.number()).arg(passo);
           return false;
         });
         return falhas.join(u'\n');
       },
       [](Estradas& e) {
         return Estradas::espera(e.doreceber(fiscal::codigoconta(QStringLiteral("000041"), 3, 3), "VALOR DESTA PARCELA"),
                                 QStringLiteral("100,00"));
       }},
      {"a quote's final approval over its instalments with a payment", Via::Limita, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         // CARTEIRAS is not emptied by the driver, so it is reduced here to one row, for bank 341
         // and marked to generate.
         e.faz("BNC1", QStringLiteral("DELETE FROM CARTEIRAS"));
         e.faz("BNC1", QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, gerar) VALUES ('341', '09', TRUE)"));
         // The first instalment is paid and the second part paid; the third is left for the
         // approval to make. The pedido column ties them to the quote.
         for (int i : {1, 2}) {
           const QString parcela = sales::codigoparcela(QStringLiteral("0004224001"), i);
           e.receber(parcela, i == 1 ? T::Pago : T::Parcial);
           e.faz("BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET pedido = '0004224001' WHERE CODIGO = ?"), {parcela});
         }
       },
       [](Estradas& e) {
         sales::AprovacaoFinal a;
         a.orcamento = a.ordem = QStringLiteral("0004224001");
         a.posicao = 4;
         a.finalidade = QStringLiteral("Venda Direta Sem nota");
         a.datafinalizacao = Hoje;
         a.cliente = QStringLiteral("00042");
         a.nomecliente = QStringLiteral("ACME");
         a.total = QStringLiteral("300");
         a.caixa = e.entrada;
         a.comissao = a.comissaoservicos = a.comissaoprodutos = QStringLiteral("0");
         // Due dates one, two and three months after the fixed day: 02/04, 02/05 and 02/06/2026,
         // of 100 each, which add up to the total of 300.
         for (int i = 0; i < 3; ++i) a.parcelas[size_t(i)] = {Hoje.addMonths(i + 1).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("100")};
         a.cnpj = Empresa;
         a.usuario = QStringLiteral("ANA");
         a.agora = QDateTime(Hoje, QTime(9, 0));
         const sales::ResultadoAprovacao r = sales::gravaaprovacaofinal(db::connections(), a);
         // An approval that stopped midway gives the number of the step it stopped at, after
         // "Erro", and fails the road. One that went through may still say which paid instalments
         // it kept, as the next statement words it.
         if (r.falha != sales::ResultadoAprovacao::Nenhuma) return QStringLiteral("Erro: a aprovação parou em %1").arg(int(r.falha));
         return r.pagas.isEmpty() ? QString()
                                  : QStringLiteral("As parcelas já pagas foram mantidas como estavam: ") +
                                        r.pagas.join(QStringLiteral(", ")) + u'!';
       },
       [](Estradas& e) {
         return Estradas::espera(e.doreceber(sales::codigoparcela(QStringLiteral("0004224001"), 3), "VALOR DESTA PARCELA"),
                                 QStringLiteral("100,00"));
       }},
      {"the slips' staging marking its titles printed", Via::Limita, {},
       [](Estradas& e) {
         e.receber("T1", T::Pago);
         e.receber("T2", T::Parcial);
         // The slips' table is not emptied by the driver, so it is cleared and given just these
         // two, which name the titles in [NR DOC]. The check then wants both IMPRESSO marks,
         // "TrueTrue".
         e.faz("BNC3", QStringLiteral("DELETE FROM BOLETOS"));
         e.faz("BNC3", QStringLiteral("INSERT INTO BOLETOS ([NR DOC]) VALUES ('T1'), ('T2')"));
       },
       [](Estradas&) {
         common::executaprocedure(QStringLiteral("BNC"), QStringLiteral("BLOQUEAR_BOLETOS1"));
         return QString();
       },
       [](Estradas& e) { return Estradas::espera(e.doreceber("T1", "IMPRESSO") + e.doreceber("T2", "IMPRESSO"), QStringLiteral("TrueTrue")); }},
      {"the commission write-off marking the salesman's paid titles", Via::Limita, {},
       [](Estradas& e) {
         e.receber("T1", T::Pago);
         e.faz("BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET [CODIGO DO VENDEDOR] = '00007' WHERE CODIGO = 'T1'"));
       },
       [](Estradas&) {
         // The procedure is called on BNC1 though the titles it marks are in BNC's catalog. It
         // takes the salesman and the period's two ends, and 12/03/2026, when T1 was paid, falls
         // inside them.
         common::executaprocedure(QStringLiteral("BNC1"), QStringLiteral("ZERAR_COMISSAO"),
                                  {QVariant(QStringLiteral("00007")), QVariant(QDate(2026, 1, 1)), QVariant(QDate(2026, 12, 31))});
         return QString();
       },
       [](Estradas& e) { return Estradas::espera(e.doreceber("T1", "comissaopaga"), QStringLiteral("True")); }},
  });

  // The payables' roads mirror the receivables' with supplier 00099. The first two make the same
  // save, a paid payable with its total changed to 80 and no cash; the password alone turns the
  // refusal into a change under its undo.
  m[chave("mestre1", "CONTAS PAGAR")] = {
      {"the payables form saving a paid payable", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.pagar("P1", T::Pago);
       },
       conta("P1", "80", "0", false)},
      {"the payables form saving a paid payable released by the password", Via::Desfaz,
       QStringLiteral("gravação de conta paga, liberada pela senha"),
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.pagar("P1", T::Pago);
       },
       conta("P1", "80", "0", true)},
      {"the payables form saving a payable paid in part with other money", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.pagar("P1", T::Parcial);
       },
       conta("P1", "100", "10", false)},
      {"the payables form's deletion", Via::Limita, {},
       [](Estradas& e) {
         e.pagar("P1", T::Pago);
         e.pagar("P2", T::Parcial);
       },
       [](Estradas& e) {
         // Covers a paid payable and a part-paid one in a single run. Both must still be there,
         // and the comparison of the kept rows is what shows it.
         for (const char* p : {"P1", "P2"}) finance::excluiconta(e.bnc(), QString::fromLatin1(p), {});
         return QString();
       }},
      {"a purchase note's instalment rewritten", Via::Limita, {},
       [](Estradas& e) {
         e.pagar("P1", T::Pago);
         e.pagar("P2", T::Parcial);
       },
       [](Estradas& e) {
         // The instalment is rewritten with today's dates and an amount of 5, against a stored 100
         // due on 10/03/2026, so anything written over the kept columns would show.
         for (const char* p : {"P1", "P2"})
           finance::gravaparcelacompra(e.bnc(), {QString::fromLatin1(p), Hoje, Hoje, Hoje, QStringLiteral("00099"), QStringLiteral("FORNECE"),
                                                 QStringLiteral("3.1"), Money::fromUnits(5), Empresa},
                                       {});
         return QString();
       }},
      {"a purchase note's instalments renumbered", Via::Recusa, {},
       [](Estradas& e) { e.pagar("0001A", T::Pago); },
       [](Estradas& e) {
         // The payable 0001A belongs to purchase note 0001 through the start of its code.
         // Renumbering to 0002 would change that code, so a paid instalment stops it, and the
         // codes that did so come back in `pagas`.
         const finance::RenumeracaoParcelas r = finance::renumeraparcelascompra(e.bnc(), QStringLiteral("0001"), QStringLiteral("0002"), {});
         return r.pagas.isEmpty() ? QString() : QStringLiteral("Parcelas já pagas: ") + r.pagas.join(QStringLiteral(", "));
       }},
      {"the settlement form settling a payable paid in part", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.pagar("P1", T::Parcial);
       },
       liquida(finance::ModoBaixa::Pagar, "P1")},
      {"the stock reset's clearing of the payables", Via::Desfaz, QStringLiteral("zeramento do estoque"),
       [](Estradas& e) { e.pagar("P1", T::Pago); }, zera(4)},
  };
  m[chave("mestre4", "CHEQUES")] = {
      {"the cheques form saving a deposited cheque with another amount", Via::Recusa, {},
       [](Estradas& e) { e.cheque(true); },
       [](Estradas& e) {
         // Party, number and account are those of the stored cheque, so this saves the same cheque
         // and not a new one, with 60 in place of 50.
         finance::FichaCheque f;
         f.parte = QStringLiteral("PD001");
         f.numero = QStringLiteral("000123");
         f.conta = QStringLiteral("4455");
         f.valor = QStringLiteral("60");
         f.bompara = QStringLiteral("20/03/2026");
         const finance::GravacaoCheque g =
             finance::gravacheque(e.c("BNC5"), e.bnc(), e.bnc1(), QStringLiteral("Cheques"), f, false, true);
         return finance::mensagemcheque(g.recusa);
       }},
      {"the cheques form's deletion of a deposited cheque", Via::Desfaz, QStringLiteral("exclusão do cheque"),
       [](Estradas& e) { e.cheque(true); },
       [](Estradas& e) {
         finance::excluicheque(e.c("BNC5"), e.c("BNC5").scalar(QStringLiteral("SELECT [__chave] FROM CHEQUES")));
         return QString();
       }},
      {"the posts register setting a deposited cheque back to not paid", Via::Desfaz,
       QStringLiteral("cheque do posto marcado como não pago"),
       [](Estradas& e) { e.cheque(true); },
       [](Estradas& e) {
         // The register works on a list it has read, so the record set must be opened and placed
         // on the cheque before the mark is changed.
         db::DataControl lista;
         registers::listacheques(lista, QStringLiteral("PD001"));
         lista.recordset().moveFirst();
         registers::marcacheque(e.c("BNC5"), lista.recordset(), false);
         return QString();
       }},
      {"the cheques grid settling a cheque another station deposited since the list was read", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.cheque(false);
         // The order of these steps is the case itself: the list is read while the cheque is open,
         // and the cheque is marked paid behind it afterwards. The record the form holds still
         // says unpaid, so the settlement can't rely on it and has to find the change when it
         // writes.
         registers::listacheques(e.lista, QStringLiteral("PD001"));
         e.lista.recordset().moveFirst();
         e.faz("BNC5", QStringLiteral("UPDATE CHEQUES SET pago = TRUE"));
       },
       [](Estradas& e) {
         // This road's refusal arrives as an exception whose description the form shows, so it is
         // caught here and returned as its words. Left to the driver, it would be reported as a
         // database refusal that had reached the road.
         try {
           finance::baixacheque(e.bnc(), e.bnc1(), QStringLiteral("Cheques"), e.lista.recordset(), QStringLiteral("3.1"), e.entrada);
         } catch (const db::DbError& erro) {
           return erro.description();
         }
         return QString();
       }},
      {"a route order's cheque saved over a deposited cheque with another amount", Via::Recusa, {},
       [](Estradas& e) { e.cheque(true); },
       [](Estradas& e) {
         // The cheque of the order has the same post, number and account, with 60 against the
         // stored 50, so it must be refused and not written over the deposited one.
         return secondline::mensagemcheque(secondline::gravacheque(
             e.c("BNC5"), {QStringLiteral("PD001"), QStringLiteral("000123"), QStringLiteral("4455"), QStringLiteral("20/03/2026"), {},
                           Money::fromUnits(60), false},
             security::direitos()));
       }},
      {"a route order's cheque saved again over a deposited cheque, left unticked", Via::Limita, {},
       [](Estradas& e) { e.cheque(true); },
       [](Estradas& e) {
         // The amount stays at 50 and the order's cheque comes unticked. The deposited mark must
         // survive that, while the bank, which was empty, may be filled in with 341.
         return secondline::mensagemcheque(secondline::gravacheque(
             e.c("BNC5"), {QStringLiteral("PD001"), QStringLiteral("000123"), QStringLiteral("4455"), QStringLiteral("20/03/2026"),
                           QStringLiteral("341"), Money::fromUnits(50), false},
             security::direitos()));
       },
       [](Estradas& e) {
         return Estradas::espera(db::toText(e.c("BNC5").scalar(QStringLiteral("SELECT BANCO FROM CHEQUES"))), QStringLiteral("341"));
       }},
  };

  m[chave("mestre", "SEQUENCIA CNAB")] = {
      {"the remittance's number drawn", Via::Limita, {},
       [](Estradas& e) {
         // A remittance of 341 was already numbered today, so the next number by day has to follow
         // that row without altering what is kept of it.
         e.faz("BNC1", QStringLiteral("INSERT INTO [SEQUENCIA CNAB] (BANCO, SEQUENCIAarq, DATA, SEQUENCIADIA, SEQUENCIAENVIO) "
                                      "VALUES ('341', 1, ?, 1, 1)"),
               {Hoje});
       },
       [](Estradas& e) {
         finance::numeraremessa(e.bnc1(), {QStringLiteral("341"), Hoje, finance::Numeracao::PorDia, false});
         return QString();
       }},
  };

  // The notes: an NF-e (NOTAS, status true) the authority answered or
  // received, a service invoice (NOTAS1) the city issued, an NFC-e.
  const auto resalva = [](int tipo) {
    // Builds a save of the note's header by type: 3 for NOTAS, 4 for NOTAS1, 5 for NFCE. It sends
    // the order NOVA over the stored ANTIGA. The message is made from what the save kept, so a
    // save that went through leaves it empty and would fail a road marked Recusa.
    return [tipo](Estradas& e) {
      fiscal::CabecalhoNota n;
      n.tiponota = tipo;
      n.numero = QStringLiteral("000041");
      n.pedido = QStringLiteral("NOVA");
      const fiscal::GravacaoCabecalho g =
          fiscal::gravacabecalho(e.bnc(), e.c("BNC4"), e.c("BNC6"), n, common::empresa(), false, 6);
      return fiscal::mensagemnotamantida(g.mantida, g.guardado);
    };
  };
  const auto exclui = [](int tipo) {
    // Builds the form's deletion for a note of the given type. Paid titles would also stop it, so
    // the words take both the outcome and the list; these roads make no titles, which leaves the
    // note itself as the reason.
    return [tipo](Estradas& e) {
      QStringList pagas;
      const fiscal::Exclusao x =
          fiscal::excluinota(e.bnc(), tipo, QStringLiteral("000041"), QStringLiteral("00042"), {}, {}, Empresa, &pagas);
      return fiscal::mensagemexclusao(x, tipo, pagas);
    };
  };
  const auto marca = [](int tipo, std::vector<std::pair<QString, QVariant>> colunas) {
    // Builds a direct write of some header columns. The list is held by value because the road
    // runs long after the braces that made it are gone.
    return [tipo, colunas](Estradas& e) {
      fiscal::gravanocabecalho(e.bnc(), tipo, fiscal::identidadedanota(tipo, QStringLiteral("000041"), common::empresa()), colunas);
      return QString();
    };
  };
  const auto itens = [](int tipo) {
    // Asks for the final lines of note 000041 to be written again, with nothing but its number,
    // type and company. The lines are refused because their note is held, so the working rows they
    // would be made from are not needed.
    return [tipo](Estradas& e) {
      fiscal::ItensFinais n;
      n.numero = QStringLiteral("000041");
      n.tiponota = tipo;
      n.cnpjempresa = Empresa;
      return fiscal::mensagemitens(fiscal::gravaitensfinais(e.bnc(), n));
    };
  };
  // The same text nfe stores for an authorised note, so recording it again repeats the stored
  // value, and the denial road adds " Denegada" to it.
  const QString autorizacao = QStringLiteral("135240000000001 15/03/2024 10:00:00");
  // Type 3 throughout, in the three states nfe can make. The save is refused for an authorised or
  // a cancelled note and passes under its undo for one received without an answer; the form's
  // deletion is refused even in that last state, which only the test environment's purge may
  // remove.
  m[chave("mestre1", "NOTAS")] = {
      {"the note's save of an NF-e the authority answered", Via::Recusa, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Autorizada); }, resalva(3)},
      {"the note's save of an NF-e whose batch was received unanswered", Via::Desfaz,
       QStringLiteral("nova gravação da nota não autorizada"), [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Recebida); },
       resalva(3)},
      {"the note's save of an NF-e the authority cancelled", Via::Recusa, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Cancelada); }, resalva(3)},
      {"the note form's deletion of an authorised NF-e", Via::Recusa, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Autorizada); }, exclui(3)},
      {"the note form's deletion of a transmitted NF-e", Via::Recusa, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Recebida); }, exclui(3)},
      {"the test environment's purge", Via::Desfaz, QStringLiteral("exclusão das notas de homologação"),
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Recebida); },
       [](Estradas& e) {
         fiscal::excluinotashomologacao(e.bnc(), {}, Empresa);
         return QString();
       }},
      {"the cancellation marked on the form", Via::Limita, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Autorizada); },
       [](Estradas& e) {
         fiscal::cancelacabecalho(e.bnc(), 3, QStringLiteral("000041"), QStringLiteral("cliente desistiu da compra"), common::empresa());
         return QString();
       }},
      {"the authority's answers recorded (sent, authorised, denied, cancelled, a correction letter)", Via::Limita, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Autorizada); },
       [autorizacao](Estradas& e) {
         // One condition serves several writes on the same header. The protocol sent is the one
         // already stored. The five answers are recorded one after the other and the rows are
         // compared at the end, so a change any of them made to a kept column and left there fails
         // the road.
         const db::SqlCondition onde = fiscal::identidadedanota(3, QStringLiteral("000041"), common::empresa());
         fiscal::registraenvio(e.bnc(), 3, onde, true, QStringLiteral("351000000000001"));
         fiscal::registraautorizacao(e.bnc(), 3, onde, autorizacao, QStringLiteral("PROC.XML"), QStringLiteral("PROC.PDF"));
         fiscal::registradenegacao(e.bnc(), 3, QStringLiteral("000041"), common::empresa(), autorizacao + QStringLiteral(" Denegada"));
         fiscal::registracancelamentoautoridade(e.bnc(), 3, QStringLiteral("000041"), common::empresa(),
                                                QStringLiteral("135240000000009 16/03/2024 10:00:00"));
         fiscal::gravacceanota(e.bnc(), 3, onde, QStringLiteral("135240000000010"), QDateTime(Hoje, QTime(9, 0)));
         return QString();
       }},
      {"a header column the form's commands write", Via::Limita, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Autorizada); },
       marca(3, {{QStringLiteral("arqpdf"), QStringLiteral("C:\\NFE\\NOTA.PDF")}, {QStringLiteral("indIEDest"), QStringLiteral("9")}})},
      {"the cancellation's protocol fetched by hand for a note marked not cancelled", Via::Limita, {},
       [](Estradas& e) {
         e.nfe("NOTAS", Estradas::Nfe::Autorizada);
         // Clears the program's own mark before the cancellation's protocol is filled in, to show
         // that the write is allowed without it.
         e.faz("BNC", QStringLiteral("UPDATE NOTAS SET CANCELADA = NULL"));
       },
       marca(3, {{QStringLiteral("cancelamento"), QStringLiteral("135240000000009 16/03/2024 10:00:00")}})},
      {"the number invalidated over the note of that number", Via::Limita, {},
       [](Estradas& e) { e.nfe("NOTAS", Estradas::Nfe::Autorizada); },
       [](Estradas& e) {
         // The invalidated number is 000041, the same as the authorised note's, so this write
         // lands on an existing note instead of making a row of its own.
         fiscal::gravainutilizacao(e.bnc(), {QStringLiteral("000041"), QStringLiteral("135240000000020 17/03/2024 10:00:00"),
                                             QStringLiteral("numeração pulada por falha"), QDateTime(Hoje, QTime(9, 0))},
                                   common::empresa());
         return QString();
       }},
  };
  // Service invoices, type 4, held because the city gave them a number. Each road starts from
  // nfse(), so the header carries that number and its verification code before the road runs.
  m[chave("mestre1", "NOTAS1")] = {
      {"the note's save of a service invoice the city issued", Via::Recusa, {},
       [](Estradas& e) { e.nfse(); }, resalva(4)},
      {"the note form's deletion of an issued service invoice", Via::Recusa, {}, [](Estradas& e) { e.nfse(); }, exclui(4)},
      {"the city's number consulted again", Via::Limita, {}, [](Estradas& e) { e.nfse(); },
       [](Estradas& e) {
         fiscal::registraconsultanfse(e.bnc(), fiscal::identidadedanota(4, QStringLiteral("000041"), common::empresa()),
                                      QStringLiteral("2024000077"), QStringLiteral("ABCD1234"), QStringLiteral("2024-03-15T10:00:00"));
         return QString();
       }},
      {"the city's cancellation recorded", Via::Limita, {}, [](Estradas& e) { e.nfse(); },
       [](Estradas& e) {
         fiscal::registracancelamentonfse(e.bnc(), fiscal::identidadedanota(4, QStringLiteral("000041"), common::empresa()),
                                          QDateTime(Hoje, QTime(9, 0)), QStringLiteral("1-Erro na emissão"), QStringLiteral("P9"));
         return QString();
       }},
      {"the batch's protocol recorded, by the reply or by hand", Via::Limita, {}, [](Estradas& e) { e.nfse(); },
       [](Estradas& e) {
         // Three writes in an order that matters: the reply's protocol LOTE9, then LOTE10 typed by
         // hand, then the removal of LOTE10, which finds the note by the protocol the line before
         // it recorded.
         fiscal::gravaretornolote(e.bnc(), e.c("BNC7"), QStringLiteral("000041"), {}, QStringLiteral("LOTE9"), QDateTime(Hoje, QTime()),
                                  QStringLiteral("0004224001"));
         fiscal::gravaprotocolorps(e.bnc(), QStringLiteral("000041"), QStringLiteral("LOTE10"), {});
         fiscal::apagaprotocolorps(e.bnc(), QStringLiteral("LOTE10"), {});
         return QString();
       }},
  };
  m[chave("mestre1", "NFCE")] = {
      {"the note's save of an NFC-e the authority answered", Via::Recusa, {},
       [](Estradas& e) { e.nfe("NFCE", Estradas::Nfe::Autorizada); }, resalva(5)},
      {"the note form's deletion of an authorised NFC-e", Via::Recusa, {},
       [](Estradas& e) { e.nfe("NFCE", Estradas::Nfe::Autorizada); }, exclui(5)},
      {"the authority's answer recorded", Via::Limita, {}, [](Estradas& e) { e.nfe("NFCE", Estradas::Nfe::Autorizada); },
       [autorizacao](Estradas& e) {
         fiscal::registraautorizacao(e.bnc(), 5, fiscal::identidadedanota(5, QStringLiteral("000041"), common::empresa()), autorizacao,
                                     QStringLiteral("PROC.XML"), QStringLiteral("PROC.PDF"));
         return QString();
       }},
  };
  // A note's lines, final while the authority holds their note.
  const struct {
    // An item table, the header table its notes are in, and the type that reaches that header. A
    // new final item table needs a row here, and linhadanota must work out the same header from
    // its name.
    const char* tabela;
    const char* cabecalho;
    int tipo;
  } linhas[] = {{"MOVIMENTOS VENDAS", "NOTAS", 3},
                {"MOVIMENTO VENDAS SERVICOS", "NOTAS", 3},
                {"MOVIMENTOS VENDAS NFCE", "NFCE", 5},
                {"MOVIMENTOS VENDAS1", "NOTAS1", 4},
                {"MOVIMENTO VENDAS SERVICOS1", "NOTAS1", 4}};
  for (const auto& l : linhas) {
    const QString tabela = QString::fromLatin1(l.tabela), cabecalho = QString::fromLatin1(l.cabecalho);
    // The line is inserted while its note is still unmarked and only then is the note authorised
    // or issued. The other way round, the line would be going into a note already held.
    const auto prepara = [tabela, cabecalho](Estradas& e) {
      e.linhadanota(tabela);
      if (cabecalho == QLatin1String("NOTAS1"))
        e.nfse();
      else
        e.nfe(cabecalho, Estradas::Nfe::Autorizada);
    };
    // Two roads for each of the five tables, ten in all. The table under test is the item table,
    // so the comparison is of the note's lines, even though the words come from the header's
    // refusal.
    m[chave("mestre1", tabela)] = {
        {"the note's final lines written again", Via::Recusa, {}, prepara, itens(l.tipo)},
        {"the note form's deletion with its lines", Via::Recusa, {}, prepara, exclui(l.tipo)},
    };
  }

  m[chave("mestre1", "carta correcao")] = {
      {"a correction letter recorded again", Via::Limita, {},
       [](Estradas& e) {
         // Letter 1 of note 000041 is on record; the road sends letter 1 again with another
         // protocol, time and text. The row there must keep what its rule guards.
         e.faz("BNC", QStringLiteral("INSERT INTO [carta correcao] (NOTA, CARTA, DATA, PROTOCOLO, texto, cnpj) "
                                     "VALUES ('000041', 1, ?, '135240000000010', 'TEXTO', ?)"),
               {QDateTime(Hoje, QTime(9, 0)), Empresa});
       },
       [](Estradas& e) {
         fiscal::gravacarta(e.bnc(), {QStringLiteral("000041"), 1, QDateTime(Hoje, QTime(10, 0)), QStringLiteral("135240000000011"),
                                      QStringLiteral("OUTRO"), Empresa},
                            db::companyFilter(Empresa));
         return QString();
       }},
  };
  // --- The workshop's parts, seals and loans -----------------------------------------

  m[chave("mestre3", "PECAS")] = {
      {"the replacement form's removal of a pending part", Via::Limita, {}, [](Estradas& e) { e.peca(); },
       [](Estradas& e) {
         workshop::excluipendente(e.c("BNC4"), e.chavedapeca());
         return QString();
       }},
      {"a written-off part given back with no movement to give it back through", Via::Recusa, {}, [](Estradas& e) { e.peca(); },
       [](Estradas& e) {
         // Only the result SemMovimento gives words. Any other returns an empty text, which the
         // driver rejects for a refusal, so giving the part back by mistake would fail on both
         // counts.
         const workshop::Devolucao d = workshop::devolvepeca(e.bnc(), e.c("BNC4"), e.chavedapeca(), 1);
         return d.resultado == workshop::Devolucao::SemMovimento ? workshop::textosemmovimento(*workshop::lepeca(e.c("BNC4"), e.chavedapeca()))
                                                                 : QString();
       }},
      {"a unit's parts following it to another service and serial number", Via::Limita, {}, [](Estradas& e) { e.peca(); },
       [](Estradas& e) {
         // The parts move together with their unit, so moveapecas runs inside a transaction its
         // caller opens and commits.
         db::Transaction tx(e.banco());
         workshop::moveapecas(e.c("BNC4"), QStringLiteral("0001224001"), QStringLiteral("00010"), QStringLiteral("C1"),
                              QStringLiteral("00011"), QStringLiteral("C2"));
         tx.commit();
         return QString();
       }},
      {"the replacement form's entry equal to a written-off part", Via::Limita, {}, [](Estradas& e) { e.peca(); },
       [](Estradas& e) {
         // Same order, service, serial, product and batch as the written-off part, with a quantity
         // of 1. It must become a new pending row instead of being added to the written-off 2, so
         // the check counts one part not written off.
         workshop::EntradaPeca p;
         p.peca.ordem = QStringLiteral("0001224001");
         p.peca.servico = QStringLiteral("00010");
         p.peca.cilindro = QStringLiteral("C1");
         p.peca.produto = QStringLiteral("10001");
         p.peca.lote = QStringLiteral("L1");
         p.peca.quantidade = 1;
         const workshop::GravacaoPeca g = workshop::gravapeca(e.bnc(), e.c("BNC4"), e.c("BNC5"), p);
         return g.acao == workshop::GravacaoPeca::Falhou ? QStringLiteral("Erro %1 na linha: %2").arg(g.erro).arg(g.passo) : QString();
       },
       [](Estradas& e) {
         return Estradas::espera(db::toText(e.c("BNC4").scalar(QStringLiteral("SELECT COUNT(*) FROM PECAS WHERE BAIXADO = FALSE"))),
                                 QStringLiteral("1"));
       }},
      {"the write-off of an order's pending parts beside a written-off one", Via::Limita, {},
       [](Estradas& e) {
         // peca has already registered product 10001, so just the batch is added. The second part,
         // of unit C2, is pending: the write-off takes that one and leaves the first, and two
         // parts are written off at the end.
         e.peca();
         e.faz("BNC", QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', '10001', 5)"));
         e.faz("BNC4", QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], LOTE, "
                                      "QUANTIDADE, BAIXADO) VALUES ('0001224001', '00010', 'C2', '10001', 'L1', 1, FALSE)"));
       },
       [](Estradas& e) {
         const workshop::BaixaGeral b = workshop::baixatudo(e.bnc(), e.c("BNC4"), QStringLiteral("0001224001"), QStringLiteral("ACME"));
         return b.erro.isEmpty() ? QString() : QStringLiteral("Erro ") + b.erro;
       },
       [](Estradas& e) {
         return Estradas::espera(db::toText(e.c("BNC4").scalar(QStringLiteral("SELECT COUNT(*) FROM PECAS WHERE BAIXADO = TRUE"))),
                                 QStringLiteral("2"));
       }},
      {"a unit's parts given back, each through its write-off", Via::Desfaz, QStringLiteral("devolução das peças da unidade"),
       [](Estradas& e) { e.pecacommovimento(); },
       [](Estradas& e) {
         // The commit comes only when no part was returned as impossible to give back. Otherwise
         // the road leaves with its words and without committing, so a unit's parts are given back
         // together or not at all.
         db::Transaction tx(e.banco());
         if (const std::optional<workshop::Peca> p = workshop::devolvepecasdaunidade(
                 e.bnc(), e.c("BNC4"), QStringLiteral("0001224001"), QStringLiteral("00010"), QStringLiteral("C1")))
           return workshop::textosemmovimento(*p);
         tx.commit();
         return QString();
       }},
      {"a unit's parts given back with a written-off part no movement gives back", Via::Recusa, {}, [](Estradas& e) { e.peca(); },
       [](Estradas& e) {
         // There is no commit here: the part has no movement, so the call has to name it and
         // nothing is to be kept.
         db::Transaction tx(e.banco());
         const std::optional<workshop::Peca> p = workshop::devolvepecasdaunidade(
             e.bnc(), e.c("BNC4"), QStringLiteral("0001224001"), QStringLiteral("00010"), QStringLiteral("C1"));
         return p ? workshop::textosemmovimento(*p) : QString();
       }},
      {"the hydro sheet's deletion of a unit whose part no movement gives back", Via::Recusa, {},
       [](Estradas& e) {
         e.peca();
         // The unit's INDICE travels from the preparation to the road as text in `entrada`, which
         // other roads use for the cash register. The driver clears it before each road.
         e.entrada = QString::number(e.unidade());
       },
       [](Estradas& e) {
         // The deletion hands back the part that stopped it, if there was one, and the words are
         // made from that part. With none the text is empty and the refusal fails.
         const workshop::ExclusaoUnidade x =
             workshop::excluiunidade(e.bnc(), e.c("BNC4"), e.c("BNC6"), e.entrada.toLongLong(), QStringLiteral("ANA"));
         return x.peca ? workshop::textosemmovimento(*x.peca) : QString();
       }},
      {"the components confirmed over a written-off part no movement gives back", Via::Recusa, {}, [](Estradas& e) { e.peca(); },
       [](Estradas& e) {
         // Order, serial number and service are those of the part peca made, so confirming the
         // unit's components would replace a part that stock can't take back.
         const workshop::ConfirmacaoPecas c{QStringLiteral("0001224001"), QStringLiteral("C1"), QStringLiteral("00010"),
                                            QStringLiteral("AG"), QStringLiteral("P1"), QStringLiteral("TROCA"), QStringLiteral("3.1")};
         const workshop::Confirmacao r = workshop::confirmacomponentes(e.bnc(), e.c("BNC4"), c);
         return r.semmovimento ? workshop::textosemmovimento(*r.semmovimento) : QString();
       }},
  };
  // Makes seal 000777 on order 0001224001 with exactly one of its two marks set: "usado" or
  // "danificado". Any other word would leave both false and the road without a final row.
  const auto selo = [](const char* estado) {
    return [estado](Estradas& e) {
      e.faz("BNC6", QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado, os) VALUES ('000777', ?, ?, '0001224001')"),
            {QLatin1String(estado) == QLatin1String("usado"), QLatin1String(estado) == QLatin1String("danificado")});
    };
  };
  // What a road may do depends on the seal's mark. A used seal can't be deleted, but taking it
  // back into stock passes under an undo; a damaged one may be deleted under an undo of its own.
  m[chave("mestre5", "selos")] = {
      {"the seals form's deletion of a used seal", Via::Recusa, {}, selo("usado"),
       [](Estradas& e) {
         const workshop::ExclusaoSelo x = workshop::excluiselo(e.c("BNC6"), e.c("BNC4"), QStringLiteral("000777"));
         return x.resultado == workshop::ExclusaoSelo::Usado ? workshop::textoseloemuso(x.os) : QString();
       }},
      {"the seals form's deletion of a damaged seal", Via::Desfaz, QStringLiteral("exclusão do selo danificado"), selo("danificado"),
       [](Estradas& e) {
         workshop::excluiselo(e.c("BNC6"), e.c("BNC4"), QStringLiteral("000777"));
         return QString();
       }},
      {"a used seal taken back into stock", Via::Desfaz, QStringLiteral("recuperação do selo"), selo("usado"),
       [](Estradas& e) {
         workshop::recuperaselo(e.c("BNC6"), e.c("BNC4"), QStringLiteral("000777"), QStringLiteral("ANA"));
         return QString();
       }},
      {"a used seal damaged, and its order's sale note marked", Via::Limita, {}, selo("usado"),
       [](Estradas& e) {
         // Two separate writes over the same used seal, the damage and the sale note's number,
         // judged together by a single comparison.
         workshop::danificaselo(e.c("BNC6"), e.c("BNC4"), {QStringLiteral("000777"), QStringLiteral("rasgado"), Hoje, QStringLiteral("ANA"), {}});
         workshop::marcanotavenda(e.c("BNC6"), QStringLiteral("0001224001"), QStringLiteral("000041"));
         return QString();
       }},
      {"a purchase over a used seal's number", Via::Limita, {}, selo("usado"),
       [](Estradas& e) {
         // The purchase runs from 000776 to 000778, three numbers with the used 000777 in the
         // middle, so making the new seals has to go around the one already there.
         workshop::gravacompra(e.c("BNC6"), {QStringLiteral("NF2"), Hoje, QStringLiteral("000776"), QStringLiteral("000778")});
         return QString();
       }},
      {"the hydro sheet's deletion of the unit a used seal is on", Via::Desfaz, QStringLiteral("exclusão da unidade do selo"),
       [](Estradas& e) {
         // The seal and the unit must point at each other: the seal names order 0001224001 and
         // equipment P1, and unidade makes P1 on that order with this seal. Deleting the unit then
         // has a used seal to release.
         e.faz("BNC6", QStringLiteral("INSERT INTO selos ([numero selo], usado, os, equipamento) VALUES ('000777', TRUE, '0001224001', 'P1')"));
         e.entrada = QString::number(e.unidade(QStringLiteral("000777")));
       },
       [](Estradas& e) {
         workshop::excluiunidade(e.bnc(), e.c("BNC4"), e.c("BNC6"), e.entrada.toLongLong(), QStringLiteral("ANA"));
         return QString();
       }},
      {"a run of seals over a seal used on another order", Via::Recusa, {}, selo("usado"),
       [](Estradas& e) {
         // These rows are made in the road because the preparation is the shared one for a used
         // seal. The seal belongs to order 0001224001, made here with its unit, while the run is
         // for 0001225001, so placing 000777 would take it from another order.
         e.unidade();
         e.ordem(QStringLiteral("0001225001"));
         return workshop::colocaselo(e.c("BNC6"), e.c("BNC4"), {QStringLiteral("0001225001"), QStringLiteral("000777"), Hoje,
                                                               QStringLiteral("ANA"), std::nullopt},
                                     QStringLiteral("000777"), {1, QStringLiteral("P1"), QStringLiteral("AG"), 6.0})
             .aviso;
       }},
      {"the hydro sheet saving a unit with a seal used on another order", Via::Recusa, {}, selo("usado"),
       [](Estradas& e) {
         // The service the unit names is registered with type AG and capacity 6, the same values
         // the unit carries, so that the seal is left as the thing to refuse.
         testsupport::umservico(QStringLiteral("10025"), QStringLiteral("RECARGA"), [](registers::FichaServico& f) {
           f.capacidade = QStringLiteral("6");
           f.tipo = QStringLiteral("AG");
           f.unidade = QStringLiteral("KG");
           f.periodoteste = QStringLiteral("1825");
         });
         e.faz("BNC4", QStringLiteral("DELETE FROM [NOVA HIDRO]"));
         // A new unit of order 0001225001 as the sheet would send it, its fields in numbered
         // boxes: t[0] is the order, t[2] the asset number and t[10] the seal, which is in use on
         // order 0001224001.
         workshop::Equipamento u;
         u.t[0] = QStringLiteral("0001225001");
         u.t[2] = QStringLiteral("P1");
         u.t11 = QStringLiteral("S1");
         u.c3 = QStringLiteral("10025");
         u.t[6] = QStringLiteral("AG");
         u.t[7] = QStringLiteral("6");
         u.t[10] = QStringLiteral("000777");
         u.t[17] = QStringLiteral("01/03/2026");
         u.ch[9] = 1;
         u.aprovado = true;
         return workshop::gravaequipamento({e.bnc(), e.c("BNC4"), e.c("BNC6")}, u, true, QStringLiteral("ANA")).mensagem;
       }},
      {"the unit list's new asset number of the unit a used seal is on", Via::Limita, {},
       [](Estradas& e) {
         e.faz("BNC6", QStringLiteral("INSERT INTO selos ([numero selo], usado, os, equipamento) VALUES ('000777', TRUE, '0001224001', 'P1')"));
         e.entrada = QString::number(e.unidade(QStringLiteral("000777")));
       },
       [](Estradas& e) {
         const qint64 indice = e.entrada.toLongLong();
         // The row as it stands now is passed along with the new value. The seal names its unit by
         // the asset number, so the change from P1 to P9 has to be carried to the seal as well,
         // which the check reads.
         const workshop::AlteracaoUnidade a = workshop::alteraunidade(
             e.c("BNC4"), e.c("BNC6"), indice, QStringLiteral("NUMERO FABRICANTE"), QStringLiteral("P9"),
             db::loadedRow(e.c("BNC4"), QStringLiteral("NOVA HIDRO"), {QStringLiteral("INDICE = ?"), {indice}}));
         return a.recusa.value_or(QString());
       },
       [](Estradas& e) {
         return Estradas::espera(db::toText(e.c("BNC6").scalar(QStringLiteral("SELECT equipamento FROM selos"))), QStringLiteral("P9"));
       }},
  };
  m[chave("mestre5", "aquisicao selos")] = {
      {"a purchase entered again", Via::Limita, {},
       [](Estradas& e) { workshop::gravacompra(e.c("BNC6"), {QStringLiteral("NF1"), Hoje, QStringLiteral("000001"), QStringLiteral("000003")}); },
       [](Estradas& e) {
         // The same note and first number, with the last number raised from 000003 to 000009. The
         // purchase already on record must keep what its rule guards.
         workshop::gravacompra(e.c("BNC6"), {QStringLiteral("NF1"), Hoje, QStringLiteral("000001"), QStringLiteral("000009")});
         return QString();
       }},
  };
  const auto emprestimo = [](std::optional<QDate> devolucao, const char* obs) {
    // Builds a save of one loan, always with the same material, order, client and loan date. Run
    // once in the preparation and again as the road, the second save finds the first one's row,
    // and just the remarks or the return date differ.
    return [devolucao, obs](Estradas& e) {
      workshop::Emprestimo x;
      x.material = QStringLiteral("10001");
      x.ordem = QStringLiteral("0001224001");
      x.cliente = QStringLiteral("00042");
      x.emprestimo = QDate(2026, 3, 5);
      x.devolucao = devolucao;
      x.quantidade = 1;
      x.observacoes = QString::fromUtf8(obs);
      // A material that isn't registered would give words here. In a preparation those words are
      // not read, but the driver then finds no kept row and stops.
      return workshop::gravaemprestimo(e.bnc(), e.c("BNC7"), x, QStringLiteral("ACME"), Hoje).movimento ==
                     workshop::MovimentoEmprestimo::SemMaterial
                 ? QStringLiteral("material não cadastrado")
                 : QString();
    };
  };
  m[chave("ORCAMENTOS", "EMPRESTIMO")] = {
      {"the loans form saving an outstanding loan's remarks", Via::Limita, {},
       [emprestimo](Estradas& e) {
         // The material is registered before the first save, which would otherwise be turned down
         // for lack of it. That first save leaves the loan outstanding, with no return date.
         testsupport::umproduto(QStringLiteral("10001"), QStringLiteral("CILINDRO"));
         emprestimo(std::nullopt, "")(e);
       },
       emprestimo(std::nullopt, "corrigido")},
      {"the loans form recording the return", Via::Desfaz, QStringLiteral("devolução do empréstimo"),
       [emprestimo](Estradas& e) {
         testsupport::umproduto(QStringLiteral("10001"), QStringLiteral("CILINDRO"));
         emprestimo(std::nullopt, "")(e);
       },
       emprestimo(Hoje, "")},
  };

  // --- The liferafts' checklists -----------------------------------------------------------

  m[chave("mestre4", "EQUIPAMENTOS BALSA")] = {
      {"a written-off checklist line changed in the grid", Via::Limita, {}, [](Estradas& e) { e.balsa(); },
       [](Estradas& e) {
         marine::alteraequipamento(e.c("BNC5"), e.iddabalsa(), QStringLiteral("ENCONTRADO"), QStringLiteral("3"));
         return QString();
       }},
      {"the entry row saving a written-off line it looked up, with another total", Via::Limita, {}, [](Estradas& e) { e.balsa(); },
       [](Estradas& e) {
         // The entry row looks the line up first and hands `lido`, what it read then, back with
         // the save, so that a change made in between can be seen as a conflict. The road tries
         // the plain case, where nothing changed.
         std::optional<marine::LinhaEquipamento> l = marine::leequipamento(e.c("BNC5"), 1, 2, 3, QStringLiteral("10001"));
         if (!l) return QStringLiteral("Erro: linha não lida");
         // Total and replaced go to 3 where stock had left for 2. The line has to come back as not
         // written off, "3 False", so that the extra one can still be taken out, while the 2
         // already written off stay on record.
         l->total = l->substituido = 3;
         const marine::GravacaoEquipamento g = marine::gravaequipamento(e.c("BNC5"), *l, l->lido);
         return g.conflito ? QStringLiteral("conflito") : QString();
       },
       [](Estradas& e) { return Estradas::espera(e.dabalsa("TOTAL") + u' ' + e.dabalsa("baixado"), QStringLiteral("3 False")); }},
      {"the write-off run over a written-off line raised since", Via::Limita, {},
       [](Estradas& e) {
         e.loteL1();
         e.balsa();
         // The total is raised to 3 by hand with the line still marked as written off for 2. The
         // run must take just the missing 1 and end with 3 written off; comparing the mark alone
         // would pass it over.
         e.faz("BNC5", QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET TOTAL = 3"));
       },
       [](Estradas& e) {
         marine::baixaequipamentos(e.c("BNC5"), e.bnc(), {e.iddabalsa()}, QStringLiteral("00042"), QStringLiteral("3.1"), Hoje);
         return QString();
       },
       [](Estradas& e) { return Estradas::espera(e.dabalsa("QUANTIDADE BAIXADA"), QStringLiteral("3")); }},
      {"the unused lines dropped, a written-off one given back through its write-off", Via::Desfaz,
       QStringLiteral("retirada dos itens sem movimentação"), [](Estradas& e) { e.balsabaixada(); },
       [](Estradas& e) {
         // Returns the product of a line that could not be given back, or nothing when the unused
         // lines were dropped. Here the line has its movement, so no words are expected.
         const std::optional<QString> produto = marine::retirasemmovimento(e.c("BNC5"), e.bnc(), 1, 2, 3, QStringLiteral("00042"), Hoje);
         return produto ? marine::textolistasemmovimento(*produto) : QString();
       }},
      {"the unused lines dropped with a written-off one no write-off gives back", Via::Recusa, {},
       [](Estradas& e) {
         e.balsa();
         // balsa leaves these columns unset; zeros in the three make the line count as unused, so
         // that the road tries to drop it and meets the missing write-off.
         e.faz("BNC5", QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET ENCONTRADO = 0, SUBSTITUIDO = 0, COMPLETADO = 0"));
       },
       [](Estradas& e) {
         const std::optional<QString> produto = marine::retirasemmovimento(e.c("BNC5"), e.bnc(), 1, 2, 3, QStringLiteral("00042"), Hoje);
         return produto ? marine::textolistasemmovimento(*produto) : QString();
       }},
      {"a written-off checklist line deleted with no write-off to give back through", Via::Recusa, {},
       [](Estradas& e) { e.balsa(); },
       [](Estradas& e) {
         const std::optional<QString> produto = marine::excluiequipamento(e.c("BNC5"), e.bnc(), e.iddabalsa(), QStringLiteral("00042"), Hoje);
         return produto ? marine::textolistasemmovimento(*produto) : QString();
       }},
  };

  // --- Sales: consignments, counter sales, commissions -------------------------------------

  m[chave("ORCAMENTOS", "PRODUTOS CONSIGNADOS")] = {
      {"a consignment line deleted, giving back what it consigned", Via::Limita, {},
       [](Estradas& e) {
         testsupport::clientenomeado(QStringLiteral("00042"));
         // The consignment holds 5 and the quote's line has 2 consigned from it. The line stores
         // the consignment's key, which is why it is inserted with a SELECT from that table. Given
         // back, the 2 come off the 5 and leave 3.
         e.faz("BNC7", QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE) "
                                      "VALUES ('00042', '10001', 5)"));
         e.faz("BNC7", QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, QUANTIDADE, NOVO, consignado, "
                                      "consignacao) SELECT '0004224001', '10001', 2, 'J', 2, [__chave] FROM [PRODUTOS CONSIGNADOS]"));
       },
       [](Estradas& e) {
         sales::devolveconsignacoes(e.c("BNC7"), QStringLiteral("ORCAMENTO = ?"), {QStringLiteral("0004224001")});
         return QString();
       },
       [](Estradas& e) {
         return Estradas::espera(db::toText(e.c("BNC7").scalar(QStringLiteral("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS]"))),
                                 QStringLiteral("3"));
       }},
  };
  m[chave("mestre1", "BALCAO")] = {
      {"a closed counter sale's header saved again", Via::Limita, {},
       [](Estradas& e) { e.entrada = e.caixa(); e.faz("BNC", QStringLiteral("INSERT INTO BALCAO ([CODIGO LANCAMENTO], FECHADA) VALUES (7, TRUE)")); },
       [](Estradas& e) {
         // Only the client and the register are filled in. The sale is already closed, so the
         // header may be saved again but what its rule keeps must stay.
         sales::CabecalhoVenda c;
         c.cliente = QStringLiteral("BALCAO");
         c.caixa = e.entrada;
         sales::gravavenda(e.bnc(), 7, c, Hoje, true);
         return QString();
       }},
      {"a closed counter sale closed again", Via::Recusa, {},
       [](Estradas& e) {
         e.entrada = e.caixa();
         e.faz("BNC", QStringLiteral("INSERT INTO BALCAO ([CODIGO LANCAMENTO], FECHADA) VALUES (7, TRUE)"));
       },
       [](Estradas& e) {
         sales::Fechamento f;
         f.venda = 7;
         // The number before the dash in "codigo-descricao", as the closing wants the register's
         // code and not its entry text.
         f.caixa = qint16(e.entrada.section(u'-', 0, 0).toInt());
         f.saldoempresa = 1;
         f.codigomovimento = QStringLiteral("7BC02/03/2026");
         f.historico = QStringLiteral("BALCAO");
         f.valor = Money::fromUnits(30);
         f.data = QStringLiteral("02/03/2026");
         f.legenda = QStringLiteral("Venda de Balcão");
         QString aviso;
         // Only JaFechada gives the refusal's words. Any other result returns the notice, and if
         // that is empty too the driver fails the road for a refusal not told.
         return sales::fechavenda(e.bnc(), e.bnc1(), f, true, aviso) == sales::ResultadoFechamento::JaFechada
                    ? QStringLiteral("Venda Já Fechada Impossivel Alterar!")
                    : aviso;
       }},
  };
  m[chave("mestre1", "BALCAO MOVIMENTOS")] = {
      {"a written-off line written over", Via::Limita, {}, [](Estradas& e) { e.linhadebalcao(); },
       [](Estradas& e) {
         // The line is written over with a quantity of 3 where 1 was written off, for the same
         // service of sale 7.
         sales::LinhaVenda l;
         l.servico = QStringLiteral("10001");
         l.descricao = QStringLiteral("RECARGA");
         l.quantidade = QStringLiteral("3");
         l.unitario = Money::fromUnits(10);
         sales::gravalinha(e.bnc(), 7, l, true, true);
         return QString();
       }},
      {"the grid's removal of a line", Via::Desfaz, QStringLiteral("exclusão do item da venda de balcão"),
       [](Estradas& e) { e.linhadebalcao(); },
       [](Estradas& e) {
         // The removal works on the record the grid stands on, so the set is read and moved to its
         // first row before the call.
         db::RecordSet rs = e.bnc().query(QStringLiteral("SELECT * FROM [BALCAO MOVIMENTOS]"));
         rs.moveFirst();
         sales::excluilinha(e.bnc(), rs, QStringLiteral("Excluiu"), QStringLiteral("Venda de Balcão"));
         return QString();
       }},
  };
  // A paid title T1 and a paid commission of 5 on it for salesman 00007, dated 01/03/2026. The
  // entry's code is the title's, which is how the join and the separation's removal find one from
  // the other.
  const auto comissao = [](Estradas& e) {
    e.receber("T1", Estradas::Titulo::Pago);
    e.faz("BNC", QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, cnpj, TOTAL, PAGO, [DATA DO PAGAMENTO]) "
                                "VALUES ('00007', 'T1', ?, 5, TRUE, ?)"),
          {Empresa, QDate(2026, 3, 1).startOfDay()});
  };
  m[chave("mestre1", "COMISSOES DE VENDA")] = {
      {"the salesman's write-off of the period", Via::Limita, {}, comissao,
       [](Estradas& e) {
         // The same write-off as the receivables' road but without porparcela, over the same year.
         // The commission was paid on 01/03/2026 already, and the write-off must not give it a new
         // payment.
         sales::BaixaComissao b;
         b.vendedor = QStringLiteral("00007");
         b.inicio = QDate(2026, 1, 1);
         b.fim = QDate(2026, 12, 31);
         b.agora = QDateTime(Hoje, QTime(9, 0));
         db::Transaction tx(e.banco());
         sales::marcapagas(e.bnc(), b);
         tx.commit();
         return QString();
       }},
      {"a join carrying a title's commission", Via::Limita, {},
       [comissao](Estradas& e) {
         comissao(e);
         // T0 is open and comes first in the join, so it would receive T1. T1 is paid and has a
         // paid commission, and that commission's row must stay as it was.
         e.receber("T0", Estradas::Titulo::Aberto);
       },
       [](Estradas& e) { return finance::mensagemjuncao(finance::juntatitulos(e.bnc(), {"T0", "T1"}, {}, Empresa)); }},
      {"a note's commissions taken back", Via::Limita, {},
       [](Estradas& e) {
         e.faz("BNC", QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, cnpj, TOTAL, PAGO) "
                                     "VALUES ('00007', ?, ?, 5, TRUE)"),
               {fiscal::codigoconta(QStringLiteral("000041"), 1, 1), Empresa});
       },
       [](Estradas& e) {
         fiscal::apagacontas(e.bnc(), QStringLiteral("000041"), 1, Empresa, db::companyFilter(Empresa),
                             [](int, const platform::NumberedError&) { return false; });
         return QString();
       }},
  };
  // A separation of salesman 00007's year, by payment or by issue date:
  // the steps that failed, as the form's boxes tell them.
  const auto separa = [](bool porpagamento) {
    // Builds a separation over 2026 for salesman 00007, by payment date or by issue date. His
    // record is opened beforehand because the separation reads his rates from it; the other record
    // sets are handed over unopened for it to use.
    return [porpagamento](Estradas& e) {
      db::RecordSet rsnotas, rsvendedor, rsgeral2;
      sales::abrevendedor(rsvendedor, e.bnc(), QStringLiteral("00007"));
      qint16 tiponota = 1;
      sales::TrabalhoComissao w;
      sales::AmbienteSeparacao a{rsnotas, rsvendedor, rsgeral2, tiponota, w};
      QStringList falhas;
      // Collects each step that failed, with its number and text. The lines begin with "Erro", so
      // one failed step is enough to fail the road, where otherwise the separation would go on and
      // say nothing.
      const sales::RelatoSeparacao relato = [&falhas](int linha, const platform::NumberedError& erro) {
        falhas << QStringLiteral("Erro %1 na linha: %2 %3").arg(erro.number()).arg(linha).arg(erro.description());
      };
      const sales::Separacao s{QStringLiteral("00007"), QDate(2026, 1, 1), QDate(2026, 12, 31), {}};
      if (porpagamento)
        sales::separaporpagamento(e.bnc(), e.bnc1(), s, a, relato);
      else
        sales::separaporemissao(e.bnc(), e.bnc1(), s, a, relato, relato);
      return falhas.join(u'\n');
    };
  };
  // Appended to the commissions' first group. Three of these roads start from notacomissionada and
  // expect "2,00" still to pay: 5% of 100 is 5, less the 3 already paid.
  m[chave("mestre1", "COMISSOES DE VENDA")].insert(m[chave("mestre1", "COMISSOES DE VENDA")].end(), {
      {"a separated entry removed from the separation", Via::Desfaz, QStringLiteral("exclusão de comissão separada"), comissao,
       [](Estradas& e) {
         sales::excluilancamento(e.bnc(), e.bnc1(), QStringLiteral("T1"), QStringLiteral("00007"));
         return QString();
       }},
      {"a paid row an earlier version coded as a series U note's, taken by its NF-e", Via::Desfaz,
       QStringLiteral("comissão de código anterior tomada pela nota"),
       [](Estradas& e) {
         // The row's code, 000041/1, is in the older form, and [tipos anteriores] lists the types
         // it may belong to, 3 among them. The note of type 3 may therefore take it, which changes
         // a paid row and so needs its undo.
         e.faz("BNC", QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [NUMERO NOTA], cnpj, TOTAL, PAGO, "
                                     "[tipos anteriores]) VALUES ('00007', '000041/1', '000041', ?, 5, TRUE, '13')"),
               {Empresa});
       },
       [](Estradas& e) {
         db::Transaction tx(e.banco());
         sales::tomacomissoesanteriores(e.bnc(), {sales::codigoconta(QStringLiteral("000041"), 1, 3)}, QStringLiteral("00007"));
         tx.commit();
         return QString();
       }},
      {"the withheld notes' entries cleared", Via::Limita, {},
       [](Estradas& e) {
         e.notacomissionada();
         // The note is marked withheld only after its commission was paid, so clearing the
         // withheld notes' entries meets a paid one it has to leave.
         e.faz("BNC", QStringLiteral("UPDATE NOTAS SET RETER = TRUE"));
       },
       [](Estradas& e) {
         sales::limpareter(e.bnc());
         return QString();
       }},
      {"a note's commission recomputed beside its paid row", Via::Limita, {}, [](Estradas& e) { e.notacomissionada(); },
       [](Estradas& e) {
         db::RecordSet rsnotas, rsvendedor;
         rsnotas.open(e.bnc(), QStringLiteral("SELECT * FROM NOTAS WHERE [NUMERO DA NOTA] = '000041'"));
         sales::abrevendedor(rsvendedor, e.bnc(), QStringLiteral("00007"));
         sales::TrabalhoComissao w;
         // The note's 100 is computed again at 5%. Under the same entry code the 3 paid is found,
         // and just the 2 that are missing are written as a new unpaid row.
         sales::recalculacomissao(rsnotas, rsvendedor, QStringLiteral("000041"), QStringLiteral("00007"),
                                  sales::lancamentonota(QStringLiteral("000041"), 1), Money::fromUnits(100), w);
         return QString();
       },
       [](Estradas& e) { return Estradas::espera(e.aindaapagar(), QStringLiteral("2,00")); }},
      {"the separation by payment date over a note whose commission was paid", Via::Limita, {},
       [](Estradas& e) { e.notacomissionada(); }, separa(true), [](Estradas& e) { return Estradas::espera(e.aindaapagar(), QStringLiteral("2,00")); }},
      {"the separation by issue date over a note whose commission was paid", Via::Limita, {},
       [](Estradas& e) { e.notacomissionada(); }, separa(false), [](Estradas& e) { return Estradas::espera(e.aindaapagar(), QStringLiteral("2,00")); }},
  });
  m[chave("mestre1", "PAGAMENTOS DE COMISSOES")] = {
      {"a payment recorded beside one made", Via::Limita, {},
       [](Estradas& e) {
         e.faz("BNC", QStringLiteral("INSERT INTO [PAGAMENTOS DE COMISSOES] (cnpj, NUMERO, COMISSIONADO, DATA, VALOR) "
                                     "VALUES (?, 1, '00007', ?, 5)"),
               {Empresa, QDateTime(Hoje, QTime())});
       },
       [](Estradas& e) {
         // The payment's number is drawn inside the same transaction that records it, so the
         // number and its row are committed together. Payment 1 of the preparation stays beside
         // the new one.
         db::Transaction tx(e.banco());
         sales::registrapagamento(e.bnc(), {sales::sacapagamento(e.bnc()), 1, Money::fromUnits(3)}, QStringLiteral("00007"),
                                  QDateTime(Hoje, QTime(10, 0)), sales::OrigemComissoesDeVenda, QString());
         tx.commit();
         return QString();
       }},
  };

  // --- The second line's route orders ------------------------------------------------------

  const auto cancela = [](Estradas& e) {
    // Shared by three roads. The final argument answers yes for any cash entry, so nothing there
    // stops the cancellation; what decides it is the commission, paid or not in the preparation.
    return secondline::mensagemcancelamento(secondline::cancelapedido(e.c("BNC5"), e.bnc(), QStringLiteral("0015024PD003"),
                                                                      security::direitos(), [](const secondline::LancamentoCaixa&) { return true; }));
  };
  m[chave("mestre4", "DADOS PEDIDOS")] = {
      {"a closed order's cancellation", Via::Desfaz, QStringLiteral("cancelamento do pedido"), [](Estradas& e) { e.pedido(false); }, cancela},
      {"a closed order's cancellation with its commission paid", Via::Recusa, {}, [](Estradas& e) { e.pedido(true); }, cancela},
      {"a post's deletion with its closed orders", Via::Recusa, {}, [](Estradas& e) { e.pedido(false); },
       [](Estradas& e) {
         // Filled with the codes of the closed orders that stop the deletion. An empty list gives
         // no words, and the road would then fail as a refusal not told.
         QStringList fechados;
         registers::excluiposto(e.c("BNC5"), QStringLiteral("PD003"), true, {}, std::nullopt, nullptr, nullptr, &fechados);
         return fechados.isEmpty() ? QString() : registers::mensagempostocomfechados(fechados);
       }},
  };
  m[chave("mestre4", "DADOS PEDIDOS")].insert(m[chave("mestre4", "DADOS PEDIDOS")].end(), {
      {"the route order closed again", Via::Recusa, {}, [](Estradas& e) { e.pedido(false); },
       [](Estradas& e) {
         // The order is closed at 50 and is sent to be closed again at 60, with its cash entry
         // asked for. Passing it would bill the same order twice, so the refusal has to come
         // before any of it is written.
         secondline::PedidoSalvo p;
         p.codigo = QStringLiteral("0015024PD003");
         p.posto = QStringLiteral("PD003");
         p.vendedor = QStringLiteral("00007");
         p.emissao = Hoje;
         p.total = Money::fromUnits(60);
         p.fechar = p.caixa = true;
         const secondline::PedidoGravado g =
             secondline::gravapedido(e.c("BNC5"), e.bnc(), e.c("BNC7"), p, {}, QDateTime(Hoje, QTime(9, 0)));
         return secondline::mensagemrecusa(g.recusa);
       }},
      {"the billing reports' copy of the closed orders", Via::Limita, {}, [](Estradas& e) { e.pedido(false); },
       [](Estradas& e) {
         // Returns how many orders were copied. Exactly 1 is wanted, the order closed today;
         // another count gives text starting with "Erro". The copy must leave the order itself as
         // it was.
         return secondline::preparafaturamento(e.c("BNC3"), Hoje, Hoje, std::nullopt) == 1 ? QString()
                                                                                             : QStringLiteral("Erro: nada copiado");
       }},
  });
  m[chave("mestre4", "PRODUTOS DOS PEDIDOS")] = {
      {"a closed order's cancellation with a line's commission paid", Via::Recusa, {}, [](Estradas& e) { e.pedido(true); }, cancela},
      {"the commission report's settlement of the salesman's lines", Via::Limita, {},
       [](Estradas& e) {
         e.pedido(true);
         e.faz("BNC5", QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [NUMERO ITEM], VENDEDOR, COMISSAO, PAGO, "
                                      "data) VALUES ('0015024PD003', 2, '00007', 3, FALSE, ?)"),
               {QDateTime(Hoje, QTime(8, 0))});
       },
       [](Estradas& e) {
         db::Transaction tx(e.banco());
         secondline::pagacomissoesdospedidos(e.c("BNC5"), QStringLiteral("00007"), Hoje, Hoje);
         tx.commit();
         return QString();
       },
       [](Estradas& e) {
         return Estradas::espera(
             db::toText(e.c("BNC5").scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS] WHERE PAGO = TRUE"))),
             QStringLiteral("2"));
       }},
  };

  // --- Purchasing and stock ------------------------------------------------------------------

  const auto lancabaixa = [](bool devolucao) {
    // Builds a posting of 1 from batch L1, as a write-off or as a return. It is run beside a
    // movement or a write-off that already exists, which the new posting must not alter.
    return [devolucao](Estradas& e) {
      purchasing::Baixa b;
      b.devolucao = devolucao;
      b.produto = QStringLiteral("10001");
      b.lote = QStringLiteral("L1");
      b.quantidade = 1;
      b.data = QDateTime(Hoje, QTime(9, 0));
      purchasing::lancabaixa(e.bnc(), b, b.data);
      return QString();
    };
  };
  m[chave("mestre1", "COMPRAS")] = {
      {"a purchase note's header written again", Via::Limita, {},
       [](Estradas& e) { e.faz("BNC", QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA]) VALUES ('0001', '555')")); },
       [](Estradas& e) {
         // Same lot with the note's number changed from 555 to 556, so the header already there is
         // written again instead of a second one being made.
         purchasing::NotaCompra n;
         n.lote = QStringLiteral("0001");
         n.nota = QStringLiteral("556");
         purchasing::escrevenota(e.bnc(), n);
         return QString();
       }},
      {"the stock reset's clearing of the purchase notes", Via::Desfaz, QStringLiteral("zeramento do estoque"),
       [](Estradas& e) { e.faz("BNC", QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE]) VALUES ('0001')")); }, zera(1)},
  };
  // An item of 2 marked as entered into stock, under the purchase note it belongs to. Both rows
  // are made because the stock reset's road clears the purchase notes together with their items.
  const auto itemdecompra = [](Estradas& e) {
    // The note the item is of.
    e.faz("BNC", QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE]) VALUES ('0001')"));
    e.faz("BNC", QStringLiteral("INSERT INTO [MOVIMENTO COMPRAS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, BAIXADO) VALUES ('0001', '10001', 2, TRUE)"));
  };
  m[chave("mestre1", "MOVIMENTO COMPRAS")] = {
      {"a purchase note's item entered into stock deleted", Via::Limita, {}, itemdecompra,
       [](Estradas& e) {
         purchasing::excluiitemnota(e.bnc(), QStringLiteral("0001"), QStringLiteral("10001"), QStringLiteral("ANA"), QStringLiteral("Compras"));
         return QString();
       }},
      {"a purchase note's item entered into stock written again", Via::Limita, {}, itemdecompra,
       [](Estradas& e) {
         // The same lot and product with 3 in place of 2. The item already entered into stock has
         // to remain as its rule keeps it.
         purchasing::ItemNota i;
         i.lote = QStringLiteral("0001");
         i.produto = QStringLiteral("10001");
         i.quantidade = 3;
         purchasing::gravaitemnota(e.bnc(), i, true, true);
         return QString();
       }},
      {"the stock reset's clearing of the purchase notes", Via::Desfaz, QStringLiteral("zeramento do estoque"), itemdecompra, zera(1)},
  };
  // Note 000041's write-off of 2 from batch L1 of 5; and all it wrote off
  // given back, as its deletion gives it.
  const auto notabaixada = [](Estradas& e) {
    // The batch has to be there with its 5 before the note takes 2. A failed write-off throws, so
    // the driver reports the preparation and doesn't run the road on a note that wrote nothing
    // off.
    e.loteL1();
    if (const QString erro = e.baixanota(2); !erro.isEmpty()) throw std::runtime_error(erro.toStdString());
  };
  // Gives back what note 000041 wrote off. Type, company and number must be those baixanota used,
  // and the time is an hour later than the write-off's 09:00. From a batch left at 3 this returns
  // to 5.
  const auto devolvenota = [](Estradas& e) {
    fiscal::devolveestoquenota(e.bnc(), 1, Empresa, QStringLiteral("000041"), QDateTime(Hoje, QTime(10, 0)));
    return QString();
  };
  m[chave("mestre1", "LOTES DE MATERIAIS")] = {
      {"a stock move out of a batch a movement names", Via::Limita, {},
       [](Estradas& e) {
         e.loteL1();
         // Marks the batch as named by a movement, which loteL1 doesn't do. The quantity may still
         // move, from 5 to 4.
         e.faz("BNC", QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET movimentado = TRUE"));
       },
       [](Estradas& e) { return e.move(false); }, [](Estradas& e) { return Estradas::espera(e.dolote(), QStringLiteral("4")); }},
      {"a note's write-off given back whole", Via::Limita, {},
       notabaixada,
       devolvenota, [](Estradas& e) { return Estradas::espera(e.dolote(), QStringLiteral("5")); }},
      {"the stock reset's clearing of the batches", Via::Desfaz, QStringLiteral("zeramento do estoque"),
       [](Estradas& e) {
         e.faz("BNC", QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, movimentado) "
                                     "VALUES ('L1', '10001', 5, TRUE)"));
       },
       zera(0)},
  };
  // A write-off of 2 from batch L1 with nothing given back yet, inserted by hand and naming no
  // origin. It is enough for roads that only have to leave it alone.
  const auto movimento = [](Estradas& e) {
    e.faz("BNC", QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], LOTE, [TIPO MOVIMENTO], QUANTIDADE, devolvido) "
                                "VALUES ('10001', 'L1', 'S', 2, 0)"));
  };
  m[chave("mestre1", "MOVIMENTO ESTOQUE")] = {
      {"the stock reset's clearing of the movements", Via::Desfaz, QStringLiteral("zeramento do estoque"), movimento, zera(2)},
      {"a write-off posted beside one made", Via::Limita, {},
       [movimento](Estradas& e) {
         e.loteL1();
         movimento(e);
       },
       lancabaixa(false)},
      {"a stock move giving part of a write-off back", Via::Limita, {},
       [](Estradas& e) {
         e.loteL1();
         // Unlike the shared movement, this one names what it wrote off in its three [baixa ...]
         // columns. The road gives 1 of its 2 back by its id, and devolvido must go from 0 to 1
         // while the write-off itself stays as it was.
         e.faz("BNC", QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], LOTE, [TIPO MOVIMENTO], QUANTIDADE, devolvido, "
                                     "[baixa de], [baixa chave], [baixa vez]) VALUES ('10001', 'L1', 'S', 2, 0, ?, 'L1', 1)"),
               {registers::baixadodiario()});
       },
       [](Estradas& e) {
         return e.move(true, db::toInteger(e.bnc().scalar(QStringLiteral("SELECT id FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'S'"))));
       },
       [](Estradas& e) {
         return Estradas::espera(
             db::toText(e.bnc().scalar(QStringLiteral("SELECT devolvido FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'S'"))),
             QStringLiteral("1"));
       }},
      {"a note saved again with a line lowered", Via::Limita, {},
       notabaixada,
       [](Estradas& e) { return e.baixanota(1); }, [](Estradas& e) { return Estradas::espera(e.dolote(), QStringLiteral("4")); }},
      {"a note's deletion giving its write-off back", Via::Limita, {},
       notabaixada,
       devolvenota, [](Estradas& e) { return Estradas::espera(e.dolote(), QStringLiteral("5")); }},
  };
  m[chave("mestre1", "BAIXAS")] = {
      {"a return posted beside a write-off", Via::Limita, {},
       [](Estradas& e) {
         e.loteL1();
         // One write-off already marked done in BAIXAS. The return goes in beside it as a row of
         // its own.
         e.faz("BNC", QStringLiteral("INSERT INTO BAIXAS (PRODUTO, LOTE, QUANTIDADE, BAIXADO) VALUES ('10001', 'L1', 2, TRUE)"));
       },
       lancabaixa(true)},
  };
  m[chave("mestre1", "devolucao")] = {
      {"an item's return made again", Via::Limita, {},
       [](Estradas& e) {
         e.loteL1();
         e.faz("BNC", QStringLiteral("INSERT INTO devolucao (PRODUTO, NOTA, LOTE, QUANTIDADE, [tipo nota], [cnpj nota]) "
                                     "VALUES ('10001', '000041', 'L1', 1, 1, ?)"),
               {Empresa});
       },
       [](Estradas& e) {
         // The same product, note and batch as the return on record. The check runs first and the
         // return is made only if it agrees; in both cases the earlier return must be left as it
         // was, which is all this road asks.
         purchasing::Devolucao d;
         d.nota = QStringLiteral("000041");
         d.produto = QStringLiteral("10001");
         d.lote = QStringLiteral("L1");
         d.quantidade = 1;
         d.data = Hoje;
         d.cnpj = Empresa;
         const purchasing::ConferenciaDevolucao c = purchasing::confereDevolucao(e.bnc(), d);
         if (c.resultado == purchasing::ConferenciaDevolucao::Conferida) purchasing::devolve(e.bnc(), d, c, Hoje);
         return QString();
       }},
  };

  // --- The fleet log -------------------------------------------------------------------------

  m[chave("mestre4", "ABASTECIMENTO")] = {
      {"a closed working day saved again without kilometres", Via::Limita, {},
       [](Estradas& e) {
         // The day was opened at 100 and closed at 150, which gives the 50 kilometres. Those
         // figures are what a later save of the same day could wipe out.
         e.faz("BNC5", QStringLiteral("INSERT INTO ABASTECIMENTO (VEICULOS, ROTA, MOTORISTA, AJUDANTE, [DATA DO ABASTECIMENTO], "
                                      "abre, fecha, [KM RODADOS]) VALUES ('ABC1234', 'R1', 'JOSE', 'JOAO', ?, 100, 150, 50)"),
               {Hoje.startOfDay()});
       },
       [](Estradas& e) {
         // The same vehicle, route, driver, helper and day, with the opening 100 but no closing
         // figure. The save may go by with a notice that the day is closed, and the recorded 150
         // and 50 must remain.
         staff::Abastecimento a;
         a.VEICULOS = QStringLiteral("ABC1234");
         a.ROTA = QStringLiteral("R1");
         a.MOTORISTA = QStringLiteral("JOSE");
         a.AJUDANTE = QStringLiteral("JOAO");
         a.data = Hoje;
         a.abre = 100;
         return staff::gravaabastecimento(e.c("BNC5"), a, Hoje).encerrado ? QStringLiteral("Este dia já foi encerrado.") : QString();
       }},
  };
  return m;
}

}  // namespace

// Goes through the schema's tables instead of the map, so a table that gains final rows fails
// until its roads are listed. For each road it empties the tables, prepares the rows, takes their
// kept text, runs the road and then judges words, work and rows. Most failures are recorded and
// the loop goes on, so one run shows the roads that fail together.
TEST_F(Estradas, EveryRoadOfEveryFinalTablePassesUnderItsUndoChangesOnlyWhatItMayOrSaysWhy) {
  const Mapa mapa = estradas();
  QStringList semestradas;
  // The keys of the final tables met in the schema. Compared with the map at the end, it shows
  // roads listed for a table that has no final rows or whose name is misspelt.
  std::set<QString> vistas;
  int percorridas = 0;
  for (const db::TableDef* t : db::schema().tables()) {
    if (!t->hasFinalRows()) continue;
    const QString k = chave(t->catalog, t->name);
    vistas.insert(k);
    const auto at = mapa.find(k);
    if (at == mapa.end()) {
      // Missing tables are gathered rather than failed one by one, so that a single message names
      // them together.
      semestradas << t->catalog + u'.' + t->name;
      continue;
    }
    for (const Estrada& r : at->second) {
      // Puts the catalog, the table and the road's name into each failure reported below,
      // including those inside helpers; without it the shared expectations would not say which
      // road they are about.
      SCOPED_TRACE((t->catalog + u'.' + t->name + QStringLiteral(": ") + QString::fromUtf8(r.nome)).toStdString());
      ++percorridas;
      // Every final table empty: each road makes the rows it meets.
      testsupport::escrevefinais(banco(), [&] {
        // Besides the final tables, the clients and the cash registers are emptied, since the
        // roads insert client 00042 and a new register each time. Other tables keep their rows
        // from road to road, so preparations that use them clear them or check first.
        for (const db::TableDef* f : db::schema().tables())
          if (f->hasFinalRows() || f->name.compare(QLatin1String("CADASTRO DE CLIENTES"), Qt::CaseInsensitive) == 0 ||
              f->name.compare(QLatin1String("caixas"), Qt::CaseInsensitive) == 0)
            banco().execute(f->catalog, QStringLiteral("DELETE FROM [%1]").arg(f->name));
      });
      // Cleared so that a road whose preparation forgets to open a register works with an empty
      // entry and not with the previous road's.
      entrada.clear();
      // Catches what the helpers throw as well as the database's errors. The road is then skipped,
      // as its outcome would say nothing about final rows that were not made.
      try {
        r.prepara(*this);
      } catch (const std::exception& erro) {
        ADD_FAILURE() << "the road's rows could not be made: " << erro.what();
        continue;
      }
      // Taken after the preparation and before the road, so it holds exactly the rows the road
      // meets.
      const QStringList mantidas = guardadas(*this, *t);
      // Without a kept row the later comparison would have nothing to look for and would pass.
      // This is an ASSERT, so it ends the whole test at once, and the tables after it are not run.
      ASSERT_FALSE(mantidas.isEmpty()) << "the road meets no final row";
      // Records from earlier roads may still be in the deletions table, so the count before is
      // kept and the road must add to it. A count above zero would not be enough.
      const int antes = r.via == Via::Desfaz ? testsupport::desfeitas(banco(), t->catalog, t->name, r.desfaz) : 0;
      QString ditas;
      // The dialogs keep the texts of the earlier roads, so the position is noted and only what is
      // shown from here on is added to this road's words.
      const qsizetype mostradas = dialogos.shown().size();
      try {
        // A database refusal that gets this far means the road met the final row without looking
        // for it first, so the user would have read the database's error. Only DbError is caught
        // here; the roads that expect one handle it themselves.
        ditas = r.roda(*this);
      } catch (const db::DbError& erro) {
        ADD_FAILURE() << "the database's refusal reached the road: " << erro.description().toStdString();
        continue;
      }
      for (qsizetype i = mostradas; i < dialogos.shown().size(); ++i)
        ditas += (ditas.isEmpty() ? QString() : QStringLiteral("\n")) + dialogos.shown()[i].text;
      EXPECT_TRUE(palavras(ditas)) << ditas.toStdString();
      // Optional, as many roads have nothing to show beyond the rows they left. Where it is given,
      // it keeps a road from passing by simply doing nothing.
      if (r.confere) {
        EXPECT_EQ(r.confere(*this), QString()) << "the road did not do what it is there for";
      }
      switch (r.via) {
        case Via::Desfaz:
          // The count is for this table and this undo's name, so a road that passed under another
          // name, or whose undo touched another table, fails here.
          EXPECT_GT(testsupport::desfeitas(banco(), t->catalog, t->name, r.desfaz), antes) << "no row went under its undo";
          break;
        case Via::Recusa:
          // Blank text counts as no words. The case then falls through on purpose, as a refused
          // road must also leave the kept rows as they were.
          EXPECT_FALSE(ditas.trimmed().isEmpty()) << "a refusal the user is not told";
          [[fallthrough]];
        case Via::Limita: {
          // Each row kept before stays as it was kept; rows the road made
          // final besides are its own.
          QStringList depois = guardadas(*this, *t);
          for (const QString& linha : mantidas) {
            // Each line found is taken out of the later list, so two equal rows before need two
            // equal rows after. If one of a pair went, the first search would succeed and the
            // second would fail. Lines left over at the end are not examined.
            const qsizetype at = depois.indexOf(linha);
            EXPECT_GE(at, 0) << "a final row changed in what its rule keeps, or went: " << linha.toStdString();
            if (at >= 0) depois.removeAt(at);
          }
          break;
        }
      }
    }
  }
  // Checks both directions: this line wants roads for each final table, and the next wants a final
  // table for each group of roads, so that neither the schema nor the list can change alone.
  EXPECT_TRUE(semestradas.isEmpty()) << "final tables with no road listed:\n" << semestradas.join(u'\n').toStdString();
  for (const auto& [k, lista] : mapa) EXPECT_TRUE(vistas.count(k)) << "roads listed for a table with no final rows: " << k.toStdString();
  // Writes the number of roads started into the test's report, including those whose preparation
  // failed, so that a sudden drop in it can be noticed.
  RecordProperty("roads", percorridas);
}
