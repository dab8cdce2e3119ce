#pragma once
// Where a setting or a register is found, for the messages that send the
// user there. A place is the main window's menu path, from the toolbar
// button that pops the menu up down to the item, and then what to look for
// on the form the item opens. Every message that names a place writes it
// through comcaminho, so they all read alike:
//
//   Por favor Volte ao Menu de configurações e Configure ...
//   Onde fica: menu Configurações > Configurações do Sistema > aba "Multas e Moras" > ...

#include <QString>
#include <QStringList>
#include <vector>

namespace common {

struct CaminhoMenu {
  // On the form the item opens: a tab, a frame, a box (by its caption) or a button.
  struct Parte {
    enum Tipo { Aba, Quadro, Campo, Botao } tipo;
    QString legenda;
  };
  QStringList menu;  // the toolbar button's caption, then the submenus' and the item's
  std::vector<Parte> dentro;
};

// The places the settings and registers of a company's first notes and
// orders are found.
namespace caminhos {
// Digits of the note number: every note but the NF-e, and the NF-e.
const CaminhoMenu& tamanhonf();
const CaminhoMenu& tamanhonfe();
// Digits of an equipment's asset number.
const CaminhoMenu& tamanhopatrimonio();
// The NCM codes, kept on the product register.
const CaminhoMenu& ncm();
// The names and abbreviations of the service kinds.
const CaminhoMenu& abreviaturas();
// How many service and product lines a printed note holds.
const CaminhoMenu& linhasservicos();
const CaminhoMenu& linhasprodutos();
// The stock groups a product code starts with.
const CaminhoMenu& niveis();
// The registers a note needs before it saves: the ICMS rates by state, the
// banks the cash boxes are kept in, the cash boxes, the clients, the natures
// of operation, the carriers and the salesmen a note or quote names.
const CaminhoMenu& alicotas();
const CaminhoMenu& bancos();
const CaminhoMenu& caixas();
const CaminhoMenu& clientes();
const CaminhoMenu& naturezas();
const CaminhoMenu& transportadoras();
const CaminhoMenu& vendedores();
// The cost centres a payable, a movement or a tariff is booked under.
const CaminhoMenu& centrosdecusto();
// The company's register, and the service note's form.
const CaminhoMenu& empresa();
const CaminhoMenu& notaservico();
// The registers the item pickers list.
const CaminhoMenu& produtos();
const CaminhoMenu& servicos();
const CaminhoMenu& servicosextras();
}  // namespace caminhos

// "menu A > B > C > aba "D" > campo "E"".
QString descrevecaminho(const CaminhoMenu& caminho);
// The message, and on a line of its own where to go: "Onde fica: menu ...".
QString comcaminho(const QString& mensagem, const CaminhoMenu& caminho);

}  // namespace common
