#pragma once
// What the quick search lists, apart from its form: the register that
// suits the calling form (clients, posts or suppliers) and the statements
// that list it whole or by a fragment of the ticked columns. Every
// statement gives two columns, codigo and nome.

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace shell {

enum class Cadastro { Clientes, Postos, Fornecedores };

// The register the calling form (its internal name) searches: suppliers
// for fornec, posts for cadastro1 and avulso1, clients for any other.
Cadastro cadastrode(const QString& formulario);

// The connection key of the register's catalog.
QString chavedocadastro(Cadastro c);

struct ConsultaRapida {
  QString sql;
  QVariantList parametros;
};

// Every record of the register, in the order the server returns them.
ConsultaRapida listacadastro(Cadastro c);

// The records in one of whose ticked columns the text occurs as typed (its
// % and _ are characters, not wildcards), in order of name. The columns, by
// the boxes op(0) to op(3): the name, the person responsible, the address,
// and the city (the trade name for suppliers). Nothing when none is ticked.
std::optional<ConsultaRapida> pesquisacadastro(Cadastro c, const QString& texto, const std::array<bool, 4>& colunas);

}  // namespace shell
