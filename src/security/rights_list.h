#pragma once
// The working list of the user register: one row per menu item with the
// five rights the register edits, kept by the editing window alone, so two
// stations editing users never see each other's ticks. The user's rights
// rows are read and replaced from it through the user record.

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace security {

struct ItemDireitos {
  QString item;
  QString nomefrm;
  // Empty until set: shown as "Não" and stored as null.
  std::optional<bool> gravar, consultar, alterar, excluir, imprimir;

  bool algumdireito() const;
  bool todosfalsos() const;
};

class ListaDireitos {
 public:
  // The rights columns in the order the register shows them.
  enum Coluna { Gravar, Consultar, Alterar, Excluir, Imprimir };

  // Every item of ITENS DE SENHA, without rights, in order of item.
  void listaitens();
  // The items of a role preset: those whose role column (one of
  // ITENS DE SENHA's Administrador ... Oficina) is True.
  void listapapel(const QString& papel);
  // The role column of a tab of the register (0 "Geral" to 8 "Oficina").
  static QString papeldaaba(int aba);
  // Every item, with the user's stored rights where the user has a row;
  // an item the user holds that the item list lost stays on the list.
  void carregadireitos(const QString& usuario);
  // Drops the rows whose five rights are all False, then replaces every
  // rights row of the user (by name) with the rows holding some right,
  // through `senhas` (the key BANCSENHA). Nothing changes when a statement
  // fails.
  void gravadireitos(const db::Connection& senhas, const QString& usuario);
  // No rows at all (after a user was deleted).
  void esvazia() { linhas_.clear(); }

  bool algumdireito() const;
  std::vector<ItemDireitos>& linhas() { return linhas_; }
  const std::vector<ItemDireitos>& linhas() const { return linhas_; }
  static std::optional<bool>& direito(ItemDireitos& linha, Coluna coluna);
  // Every right of the row turned over (True becomes False, False or empty True).
  static void inverte(ItemDireitos& linha);

 private:
  void ordena();
  std::vector<ItemDireitos> linhas_;
};

}  // namespace security
