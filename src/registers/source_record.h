#pragma once
// The lead sources the client registers offer (Fontes) and the reasons of
// part replacements (MOTIVOS): one description a row, each kept once.

#include <QString>

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

enum class Descricoes { Fontes, Motivos };

// Points the list at every description of the table, by description, and
// refreshes it.
void listadescricoes(db::DataControl& lista, Descricoes tabela);
// Opens rs on the lead sources, by description.
void abrefontes(db::RecordSet& rs, const db::Connection& bnc);
// Adds the description unless the table holds it already.
void adicionadescricao(const db::Connection& bnc, Descricoes tabela, const QString& descricao);

}  // namespace registers
