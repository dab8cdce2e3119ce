#pragma once
// The ICMS figures of each state (table ALICOTAS of mestre1, on bnc), one
// row per UF, apart from the register: reading a state, saving it in place
// and deleting it with its audit row.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace security {
struct Direitos;
}

namespace company {

// The five rates, in the order of the register's boxes.
inline constexpr const char* Taxas[5] = {"ALICOTA ICMS", "Alic IcmsST", "FATOR", "CREDITO", "interestadual"};

struct Aliquotas {
  QString estado;
  QString nome;
  // By Taxas; nullopt on a save keeps the stored rate, on a read stands for none.
  std::array<std::optional<double>, 5> taxas;
  db::LoadedRow lido{};  // lealiquotas: the row as read (platform/db/row_version.h)
};

// The statement of the register's list: every state in order of UF.
QString listaaliquotas();

// The row of the state; nothing when there is none. Throws db::DbError.
std::optional<Aliquotas> lealiquotas(const db::Connection& bnc, const QString& estado);

// Adds the state or updates its row in place, in one transaction; writing
// nothing without the right to save. A state the register loaded (`lido`)
// takes only the columns its user changed since; while another writer
// changed one of those, or deleted the state, nothing is written and
// `conflito` (when given) tells, as it tells a state another station
// added meanwhile in place of a new one. Throws db::DbError.
enum class GravacaoAliquotas { Gravada, SemDireito, Conflito };
GravacaoAliquotas gravaaliquotas(const db::Connection& bnc, const Aliquotas& a, const security::Direitos& direitos,
                                 const std::optional<db::LoadedRow>& lido = std::nullopt, db::RowClaim* conflito = nullptr);

// Deletes the state's row with the audit row "Excluiu : <UF>, " of
// `formulario`, together or not at all; false, writing nothing, without
// the right to delete. Throws db::DbError.
bool excluialiquotas(const db::Connection& bnc, const QString& estado, const security::Direitos& direitos,
                     const QString& formulario);

}  // namespace company
