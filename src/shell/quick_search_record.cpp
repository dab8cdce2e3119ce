/*
 * Builds the SQL text and bound values of the quick search from a fixed description of three
 * registers, and runs no query itself. A form name picks the register, the register gives the
 * table and column names, and these go into the statement as text, while the typed fragment
 * travels only as a bound parameter. A caller has to run each statement on the connection key of
 * the same register: clients and suppliers share one key, posts have another.
 */
#include "shell/quick_search_record.h"

#include <QStringList>

#include "common/keys.h"
#include "platform/db/sql_translator.h"

namespace shell {
namespace {

// The names are pasted into the SQL as they stand, so those with spaces or accents carry their own
// brackets here.
struct Registro {
  QString chave;
  const char* tabela;
  const char* codigo;
  const char* nome;
  const char* colunas[4];  // searched by op(0) to op(3)
};

const Registro& registro(Cadastro c) {
  static const Registro clientes{common::chave::BNC,
                                 "[CADASTRO DE CLIENTES]",
                                 "[CODIGO DO CLIENTE]",
                                 "CLIENTE",
                                 {"CLIENTE", "RESPONSAVEL", "[ENDEREÇO]", "CIDADE"}};
  static const Registro postos{common::chave::BNC5,
                               "[CADASTRO DE POSTOS]",
                               "[CODIGO DO CLIENTE]",
                               "CLIENTE",
                               {"CLIENTE", "RESPONSAVEL", "[ENDEREÇO]", "CIDADE"}};
  static const Registro fornecedores{common::chave::BNC,
                                     "[CADASTRO DE FORNECEDOR]",
                                     "CODIGO",
                                     "FORNECEDOR",
                                     {"FORNECEDOR", "RESPONSAVEL", "ENDERECO", "[NOME FANTASIA]"}};
  switch (c) {
    case Cadastro::Postos:
      return postos;
    case Cadastro::Fornecedores:
      return fornecedores;
    case Cadastro::Clientes:
      break;
  }
  return clientes;
}

QString u(const char* s) { return QString::fromUtf8(s); }

QString selecao(const Registro& r) {
  return QStringLiteral("SELECT %1 AS codigo, %2 AS nome FROM %3").arg(u(r.codigo), u(r.nome), u(r.tabela));
}

}  // namespace

Cadastro cadastrode(const QString& formulario) {
  if (formulario.compare(QLatin1String("fornec"), Qt::CaseInsensitive) == 0) return Cadastro::Fornecedores;
  if (formulario.compare(QLatin1String("cadastro1"), Qt::CaseInsensitive) == 0 ||
      formulario.compare(QLatin1String("avulso1"), Qt::CaseInsensitive) == 0)
    return Cadastro::Postos;
  return Cadastro::Clientes;
}

QString chavedocadastro(Cadastro c) { return registro(c).chave; }

ConsultaRapida listacadastro(Cadastro c) { return {selecao(registro(c)), {}}; }

std::optional<ConsultaRapida> pesquisacadastro(Cadastro c, const QString& texto, const std::array<bool, 4>& colunas) {
  const Registro& r = registro(c);
  QStringList condicoes;
  QVariantList parametros;
  // The conditions go in the order op(1), op(0), op(2), op(3).
  for (int i : {1, 0, 2, 3})
    if (colunas[size_t(i)]) {
      // Each ticked box adds one condition and one parameter together, which keeps placeholders
      // and values in step. For suppliers with boxes 0 and 3 ticked, the filter tests FORNECEDOR
      // or [NOME FANTASIA] and the same text is bound twice.
      condicoes << u(r.colunas[i]) + QStringLiteral(" LIKE '%' || ? || '%'");
      parametros << db::escapeLike(texto);
    }
  if (condicoes.isEmpty()) return std::nullopt;
  return ConsultaRapida{
      selecao(r) + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY ") + u(r.nome),
      parametros};
}

}  // namespace shell
