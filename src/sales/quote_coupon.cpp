/*
 * Builds a quote's receipt as a list of text lines and sends it to a printer. imprimecupom drives
 * the work: it checks the print right, takes the staging lock, stages the quote, has linhascupom
 * turn the staged rows into lines, and prints them. The staging has to be finished before
 * linhascupom runs, because that function only reads tables. The lines come back even when
 * building them fails, so a broken coupon is still printed as far as it got.
 */
#include "sales/quote_coupon.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <optional>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/report/value.h"
#include "platform/ui/clock.h"
#include "platform/ui/shell.h"
#include "registers/client_record.h"
#include "sales/quote_print_record.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

namespace {

QString tracos(int n) { return QString(n, u'-'); }
QString dinheiro(double v) { return report::formatNumber(v, QStringLiteral("###,##0.00")); }
// A number as plain text: no filler decimals, "," before the decimals.
QString numero(const db::Value& v) {
  // Fifteen significant digits keep binary noise out of the text, so 12.50 becomes "12,5" and 3
  // stays "3". A null gives an empty text rather than "0".
  return v.isNull() ? QString() : QString::number(db::toDouble(v.variant()), 'g', 15).replace(u'.', u',');
}

}  // namespace

QStringList linhascupom(const db::Connection& bnc, const db::Connection& bnc1, const QString& orcamento, const QString& usuario,
                        const QDate& hoje) {
  QStringList l;
  // Number of the stage in progress, which the catch below prints. It is raised before each stage
  // starts, so a new stage needs its own value set ahead of its first call that can throw.
  int passo = 330;
  try {
    const common::IssuingCompany& e = common::empresa();
    db::RecordSet emp = bnc.query(QStringLiteral("SELECT ENDERECO, BAIRRO, CIDADE, CEP, CGC, [INSC ESTADUAL], TELEFONE "
                                                 "FROM EMPRESA WHERE cgc = ?"),
                                  {e.cnpjempresa});
    if (emp.count() > 0) emp.moveFirst();
    // With no EMPRESA row for the company's cgc each field reads as empty, so the heading still
    // prints with its labels and the coupon goes on.
    const auto empresa = [&](int i) { return emp.count() > 0 ? emp[i].text() : QString(); };
    l << QString() << tracos(58) << QStringLiteral("*** ") + e.nomeempresa + QStringLiteral(" ***")
      << empresa(0) + QStringLiteral(" - ") + empresa(1) + QStringLiteral(" - ") + empresa(2) + u' ' + empresa(3)
      << QStringLiteral("Cnpj: ") + empresa(4) + QStringLiteral("  IE: ") + empresa(5)
      << QStringLiteral("Tel: ") + empresa(6) + QStringLiteral("  Docto Não Fiscal") << tracos(59) << QString();

    passo = 540;
    db::RecordSet rs = bnc1.query(QStringLiteral("SELECT * FROM [NOVA AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
    if (rs.count() == 0) throw std::runtime_error("quote not staged");
    rs.moveFirst();
    // Reads from whichever row the cursor is on at the moment of the call, so the same helper
    // serves the heading, the item loop and the closing lines.
    const auto c = [&](const char* coluna) { return rs[coluna].text(); };
    l << QStringLiteral("Cliente: ") + c("CODIGO DO CLIENTE") + QStringLiteral(" - ") + c("CLIENTE").left(50);
    passo = 570;
    // The client's own row: POSTO stored false (a premises row, or none stored, is not).
    db::RecordSet cli;
    // A quote key is client code, year and number joined (5 + 2 + 3 characters), so its first five
    // characters are the client.
    registers::abrecliente(cli, bnc, orcamento.left(5));
    if (cli.count() == 0 || cli["POSTO"].isNull() || cli["POSTO"].toBool()) throw std::runtime_error("no client row");
    l << QStringLiteral("End: ") + c("ENDEREÇO") + u' ' + cli["numero"].text();
    passo = 600;
    l << QStringLiteral("Bairro: ") + c("BAIRRO") + QStringLiteral(" Cidade: ") + c("CIDADE") + QStringLiteral(" UF: ") +
             c("estado")
      << QStringLiteral("Cep: ") + c("CEP") + QStringLiteral(" - ") + c("DDD 1") + QStringLiteral(" - ") + c("TELEFONE 1")
      << QStringLiteral("Cnpj: ") + c("CGC") + QStringLiteral(" IE: ") + c("INCESTAT")
      << QStringLiteral("contato: ") + c("RESPONSAVEL")
      << QStringLiteral("Cód:--------Quant-------Unit-----------------Total----------");
    passo = 730;
    for (; !rs.eof(); rs.moveNext()) {
      const QString quantidade = numero(rs["QUANTIDADE"]);
      // The line total is worked out here from quantity and unit price, so 3 at 12.5 gives 37.5.
      // The quote's grand total further down is read from its stored column instead, not summed
      // from these.
      const double total = db::toDouble(rs["QUANTIDADE"].variant()) * db::toDouble(rs["unitario"].variant());
      l << QStringLiteral("Desc:") + c("DESCRICAO")
        << c("SERVICO") + QStringLiteral("    ") + quantidade.rightJustified(5) + QStringLiteral("     X       R$: ") +
               numero(rs["unitario"]) + QStringLiteral("         =   R$ ") + dinheiro(total)
        << QStringLiteral("Capac :") + c("Requisicao");
    }
    passo = 850;
    // The loop leaves the cursor past the end. It must return to a row before the discount, total
    // and other closing fields can be read.
    rs.moveLast();
    l << tracos(59);
    const double desconto = db::toDouble(rs["valor desconto"].variant());
    if (desconto > 0) l << QStringLiteral("Desconto: --- >  R$ ") + dinheiro(desconto);
    l << QStringLiteral("Total: --- >  R$  ") + dinheiro(db::toDouble(rs["total do orcamento"].variant())) << tracos(59)
      << QStringLiteral("Forma Pgto:") + c("CONDICOES") << QStringLiteral("Prazo Entrega:") + c("PRAZO ENTREGA")
      << QStringLiteral("Vendedor :") + c("VENDEDOR") + u' ' + c("nome VENDEDOR");
    const db::Value emissao = rs["datade emissao"];
    // A quote stored without an issue date prints the date the caller passed as today.
    const QDate dia = emissao.isNull() ? hoje : db::toDate(emissao.variant());
    l << QStringLiteral("Pedido No: ") + c("ORCAMENTO") + QStringLiteral(" Emissao: ") +
             dia.toString(QStringLiteral("dd/MM/yyyy"))
      << QString() << QStringLiteral("Usuario: ") + usuario << QString();
    passo = 1210;
    const db::Value obs = rs["OUTRA COMBINACAO"];
    if (!obs.isNull()) {
      const QString texto = obs.text();
      // A note of up to 50 characters fits on the "Obs" line. A longer one is cut every 50
      // characters regardless of word ends: 120 characters give pieces of 50, 50 and 20.
      if (texto.size() > 50) {
        l << QStringLiteral("Observacao : ");
        for (qsizetype i = 0; i < texto.size(); i += 50) l << texto.mid(i, 50).toLower();
      } else {
        l << QStringLiteral("Obs: ") + texto.toLower();
      }
    }
    l << QString() << QStringLiteral("Declaro ter recebido o material acima em ____/___/___") << tracos(59)
      << tracos(21) + QStringLiteral("Fim") + tracos(35);
    for (int i = 0; i < 10; ++i) l << QStringLiteral(" ");
  } catch (const std::exception&) {
    // Lines gathered before the failure are kept and this one is added after them. A quote with no
    // staged rows, for example, prints the company heading followed by step 540.
    l << QStringLiteral("Erro de impressão na linha: ") + QString::number(passo);
  }
  return l;
}

QString impressoradeorcamento() {
  // The whole file is taken as the printer name, trimmed so that a trailing line break does not
  // become part of it. An empty result makes imprimecupom keep the printer in use.
  QFile f(QDir(core::startup().pastaprograma).filePath(QStringLiteral("impressora.txt")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).trimmed();
}

void imprimecupom(const QString& orcamento, const QString& impressora) {
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  // The coupon reads the quote as it stands: staged afresh, and no other
  // station stages meanwhile.
  std::optional<db::StagingLock> trava;
  // Taken before the staging tables are touched and held until the function returns, so the rows
  // linhascupom reads are the ones staged here.
  if (db::Database* d = db::connections().database()) trava.emplace(*d);
  limpaimpressao(common::bnc1(), orcamento, ui::clock().now());
  common::executaprocedure(common::chave::BNC7, QStringLiteral("EXPORTAORCAMENTO"), {orcamento});
  gravafaxcliente(common::bnc(), common::bnc1(), orcamento.left(5));
  const QStringList linhas =
      linhascupom(common::bnc(), common::bnc1(), orcamento, security::usuario().usuariologado, ui::clock().today());
  // The quote printer serves this print only; the printer in use comes back.
  ui::Shell& s = ui::shell();
  // setRunPrinter changes the shell's own setting, so the former name is kept and put back after
  // printing. With no quote printer given, nothing is switched and nothing needs restoring.
  const QString antes = s.runPrinter();
  if (!impressora.isEmpty()) s.setRunPrinter(impressora);
  // A fixed-pitch font keeps the rules of dashes and the right-justified quantities in line.
  QFont fonte(QStringLiteral("Liberation Mono"));
  fonte.setPointSize(8);
  s.printLines(linhas, fonte);
  if (!impressora.isEmpty()) s.setRunPrinter(antes);
}

}  // namespace sales
