#include "security/rights_list.h"

#include <algorithm>
#include <stdexcept>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace security {
namespace {

using common::bancsenha;

std::optional<bool> lido(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toBool();
}

QVariant gravado(const std::optional<bool>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

bool ItemDireitos::algumdireito() const {
  for (const auto* d : {&gravar, &consultar, &alterar, &excluir, &imprimir})
    if (d->value_or(false)) return true;
  return false;
}

bool ItemDireitos::todosfalsos() const {
  for (const auto* d : {&gravar, &consultar, &alterar, &excluir, &imprimir})
    if (!d->has_value() || **d) return false;
  return true;
}

std::optional<bool>& ListaDireitos::direito(ItemDireitos& l, Coluna c) {
  switch (c) {
    case Gravar:
      return l.gravar;
    case Consultar:
      return l.consultar;
    case Alterar:
      return l.alterar;
    case Excluir:
      return l.excluir;
    case Imprimir:
      break;
  }
  return l.imprimir;
}

void ListaDireitos::ordena() {
  std::stable_sort(linhas_.begin(), linhas_.end(),
                   [](const ItemDireitos& a, const ItemDireitos& b) { return a.item.compare(b.item, Qt::CaseInsensitive) < 0; });
}

void ListaDireitos::carrega(const QString& sql) {
  linhas_.clear();
  db::RecordSet rs = bancsenha().query(sql);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) linhas_.push_back({rs["item"].text(), rs["nomefrm"].text(), {}, {}, {}, {}, {}});
  ordena();
}

void ListaDireitos::listaitens() { carrega(QStringLiteral("SELECT item, nomefrm FROM [ITENS DE SENHA] ORDER BY item")); }

QString ListaDireitos::papeldaaba(int aba) {
  static const char* const papeis[] = {"Administrador", "Administrador", "Gerente",  "Vendas", "Estoque",
                                       "Faturamento",   "Financeiro",    "recepcao", "Oficina"};
  return QString::fromLatin1(papeis[aba < 0 || aba > 8 ? 0 : aba]);
}

void ListaDireitos::listapapel(const QString& papel) {
  // The column is one of the fixed role names, never typed text.
  static const QStringList papeis{QStringLiteral("Administrador"), QStringLiteral("Gerente"),     QStringLiteral("Vendas"),
                                  QStringLiteral("Estoque"),       QStringLiteral("Faturamento"), QStringLiteral("Financeiro"),
                                  QStringLiteral("recepcao"),      QStringLiteral("Oficina")};
  if (!papeis.contains(papel)) throw std::invalid_argument("papel desconhecido");
  carrega(QStringLiteral("SELECT item, nomefrm FROM [ITENS DE SENHA] WHERE [%1] = TRUE ORDER BY item").arg(papel));
}

void ListaDireitos::inverte(ItemDireitos& l) {
  for (auto* d : {&l.gravar, &l.consultar, &l.alterar, &l.excluir, &l.imprimir}) *d = !d->value_or(false);
}

void ListaDireitos::carregadireitos(const QString& usuario) {
  listaitens();
  db::RecordSet rs = bancsenha().query(QStringLiteral("SELECT item, nomefrm, gravar, consultar, alterar, excluir, imprimir "
                                                      "FROM controlsenha WHERE UPPER(usuario) = UPPER(?)"),
                                       {usuario});
  std::vector<ItemDireitos> dousuario;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    dousuario.push_back({rs["item"].text(), rs["nomefrm"].text(), lido(rs["gravar"]), lido(rs["consultar"]), lido(rs["alterar"]),
                         lido(rs["excluir"]), lido(rs["imprimir"])});
  // The item list's rows of the items the user holds give way to the user's.
  std::erase_if(linhas_, [&](const ItemDireitos& l) {
    return std::any_of(dousuario.begin(), dousuario.end(), [&](const ItemDireitos& u) { return u.item == l.item; });
  });
  linhas_.insert(linhas_.end(), dousuario.begin(), dousuario.end());
  ordena();
}

bool ListaDireitos::algumdireito() const {
  return std::any_of(linhas_.begin(), linhas_.end(), [](const ItemDireitos& l) { return l.algumdireito(); });
}

void ListaDireitos::gravadireitos(const QString& usuario) {
  const db::Connection& c = bancsenha();
  {
    db::Transaction tx(c.database());
    c.execute(QStringLiteral("DELETE FROM controlsenha WHERE UPPER(usuario) = UPPER(?)"), {usuario});
    for (const ItemDireitos& l : linhas_) {
      if (!l.algumdireito()) continue;
      c.execute(QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar, consultar, alterar, excluir, imprimir) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {usuario, l.item, l.nomefrm, gravado(l.gravar), gravado(l.consultar), gravado(l.alterar), gravado(l.excluir),
                 gravado(l.imprimir)});
    }
    tx.commit();
  }
  std::erase_if(linhas_, [](const ItemDireitos& l) { return l.todosfalsos(); });
}

}  // namespace security
