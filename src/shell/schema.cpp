#include "shell/schema.h"

#include "platform/db/schema.h"

namespace shell {

using db::ColumnType;

namespace {

// The captions an installation leaves usable without a right of their own:
// the menus and submenus, the separators and the items no right governs.
// Items that rights govern are left out, so that only a login grants them.
std::vector<QVariantList> menuslivres() {
  std::vector<QVariantList> rows;
  for (const char* c : {"Principal", "Cadastros", "Marketing", "Financeiro", "Contas a Pagar", "Contas a Receber", "Faturamento",
                        "Estoque", "Orçamentos", "Ordens de Serviço", "Relatórios", "Segurança", "Controle de Qualidade", "-",
                        "Sair do Programa", "Ativar Sistema de Ajuda"})
    rows.push_back({QString::fromUtf8(c)});
  return rows;
}

}  // namespace

void declareSchema(db::Schema& s) {
  // The help switch of each user, read and written by position: the first
  // column is the switch (true: the forms show their help buttons). One
  // row per user: rows stored twice keep the first, the one the login read
  // and the switch rewrote.
  s.table(QStringLiteral("mestre5"), QStringLiteral("EXIBIR"))
      .col(QStringLiteral("exibir"), ColumnType::Bool)
      .col(QStringLiteral("usuario"), ColumnType::Text, 20)
      .unique({QStringLiteral("usuario")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a user's switch, which the user turns on and off"))
      .shared(QStringLiteral("the installation's users, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // Captions of the main-menu items that stay usable for everybody; every
  // other item is usable only once a login grants it.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("EVITARMENU"))
      .col(QStringLiteral("menu"), ColumnType::Text, 100)
      .seed({QStringLiteral("menu")}, menuslivres())
      // One row per caption; rows stored twice keep the first.
      .unique({QStringLiteral("menu")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference rows delivered with the program"))
      .shared(QStringLiteral("the program's own menu"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // Help texts by screen caption and button number (999: the screen's general help).
  s.table(QStringLiteral("mestre5"), QStringLiteral("ajuda"))
      .col(QStringLiteral("tela"), ColumnType::Text, 100)
      .col(QStringLiteral("botao"), ColumnType::Int32)
      .col(QStringLiteral("DESCRIÇAO"), ColumnType::Memo)
      .col(QStringLiteral("video aula"), ColumnType::Text, 100)
      // One text per screen and button; rows stored twice keep the first,
      // the one the help window showed.
      .unique({QStringLiteral("tela"), QStringLiteral("botao")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("help texts supplied with the database"))
      .shared(QStringLiteral("the program's own help"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // One row per user who asked the tips window not to come back.
  s.table(QStringLiteral("mestre5"), QStringLiteral("DICAS"))
      .col(QStringLiteral("dica"), ColumnType::Text, 50)
      .col(QStringLiteral("numero"), ColumnType::Int32)
      // Rows stored twice keep the first; "Ativar Sistema de Ajuda"
      // deletes the row a user has.
      .unique({QStringLiteral("dica")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a user's wish, which the help menu deletes"))
      .shared(QStringLiteral("the installation's users, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));
}

}  // namespace shell
