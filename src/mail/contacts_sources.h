#pragma once
// The sources of the recipient picker: the mail addresses of one register
// at a time (clients of one area of activity, suppliers, salesmen, banks,
// employees, carriers), the clients chosen by quote month, and the Outlook
// contact folders, each as entries in reading order. Also the merge of the
// picked addresses into a composer's recipient box.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace mail {

// One entry of the picker's list: a name, its address (empty when the row
// has none) and its source letter ("M" the database, "C" Outlook, "" the
// contact file).
struct EntradaContato {
  QString nome;
  QString email;
  QString tipo;
};

// The register sources by the number of their option: 2 suppliers,
// 4 salesmen, 5 banks, 6 employees, 7 carriers; any other number has none.
QList<EntradaContato> contatosdocadastro(const db::Connection& bancmail, int opcao);

// The clients' areas of activity among the clients with an address.
QStringList areasdeatuacao(const db::Connection& bnc);
// The addresses of the clients of one area.
QList<EntradaContato> clientesdaarea(const db::Connection& bancmail, const QString& area);

// The clients the quote-month run left in CLIENTES DE ORCAMENTO FX: every
// address each one has kept (`todos`, read on bancmail), or else the
// client's own address (read on bnc1).
QList<EntradaContato> clientesdoorcamentofx(const db::Connection& bancmail, const db::Connection& bnc1, bool todos);
// Gives the mark "CLIENTE/00" to the registered clients without a name, so
// that the quote-month runs (here and in the fixed quotes) leave them out.
void marcaclientessemnome(const db::Connection& bnc);

// The Outlook contact folders' entries. This system reaches no Outlook:
// none are found unless a source is installed (tests install one).
using ContatosOutlook = std::function<QList<EntradaContato>()>;
void setContatosoutlook(ContatosOutlook fonte);
QList<EntradaContato> contatosoutlook();

// A composer's recipient box after the picker's OK: its text (when it holds
// more than 4 characters after trimming) and each address of the list that
// the text does not already hold, joined by ";"; the box as it was when
// that gives at most 2 characters.
QString juntadestinatarios(const QString& caixa, const QStringList& lista);

}  // namespace mail
