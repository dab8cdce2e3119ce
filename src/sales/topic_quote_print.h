#pragma once
// The prints of a topic quote: its five formats, the cover quote in the
// name of the cover company, the client's envelope and the blank quote.
// Each print has the staging procedures copy the quote (header with its
// texts as HTML, topics, lines), its client and its salesman into mestre2,
// and holds the station-wide staging lock until the print dialog has
// closed, so no other station's print mixes rows into the staged copies.

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class ProcedureRegistry;
}

namespace sales {

// The quote in hand, as the topic quote form shows it.
struct TopicoImpresso {
  QString cliente;   // t(0), five digits
  QString codigo;    // the quote code
  QString vendedor;  // t(18)
  QString nome;      // t(5), the client's name
};

// The template of format option 0 to 4 ("NOVOORC", "NOVOORC1" to
// "NOVOORC4"); empty for any other.
QString modelotopico(int opcao);
// The staging procedures a format runs after mandorcamento.
QStringList estagiostopico(int opcao);
// The template of cover option 0 to 3 ("NOVOORCa", "NOVOORC1a" to
// "NOVOORC3a"); empty for any other.
QString modelocoberturatopico(int opcao);

// The format print of option 0 to 4: without the print right "Você Não
// Esta Autorizado a Imprimir!" and nothing staged; otherwise the client,
// the quote, the format's staging and the salesman staged, the template
// set (no title), the print dialog opened on "Exportar Word".
void imprimetopico(int opcao, const TopicoImpresso& q);
// The cover print: the option's template (none keeps the template name as
// it is), the cover staging, the title "Orçamento COBERTURA - " and the
// client's name, and the print dialog. Without the print right, the refusal.
void imprimecoberturatopico(std::optional<int> opcao, const TopicoImpresso& q);
// The client's envelope: its template (modeloenvelope), the
// client's address staged, the print dialog. Without the print right, the
// refusal.
void imprimeenvelopetopico(const QString& cliente);
// The empty quote form "orcbranc": nothing staged; the print dialog applies
// its own print right.
void imprimebrancotopico();

// The topic quote staged for the topic template of the client register's
// quote view: client, quote, its equipment with the expense topic and its
// lines with their costs; the company in hand named for the template.
void estagiatopicoregistro(const QString& cliente, const QString& codigo);

// The staging procedures of the topic quote prints: mandorcamento,
// ENVORCTOPICOS, ENVORCTOPICOS1, ENVORCTOPICOS2, MANDAEQUIP, MANDAEQUIP1
// (ORCAMENTOS, the quote code), MOVE_VENDEDORES_DE_ORC (mestre1, the
// salesman code) and EXPORTA_CLIENTE_ENVELOPE (mestre3).
void registraprocedimentostopico(db::ProcedureRegistry& registry);

}  // namespace sales
