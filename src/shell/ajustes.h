#pragma once
// The main window's settings of the installation, read from the same
// instalacao.ini as the others. None has a built-in value; an unset one
// turns its feature off.
//
//   [ajuda]        emailsugestoes (the maker's mailbox for help suggestions)
//   [atualizacao]  cnpjsematualizacao (the maker's own CNPJ: no update offer there)
//   [paginas]      redf, sintegra (the tax authorities' pages of the start page)

#include <QString>

namespace shell {

struct Ajustes {
  QString emailsugestoes;
  QString cnpjsematualizacao;
  QString paginaredf;
  QString paginasintegra;
};

Ajustes& ajustes();
// Reads `pasta`/instalacao.ini; a missing file leaves every setting empty.
void carregaajustes(const QString& pasta);
void resetAjustes();

}  // namespace shell
