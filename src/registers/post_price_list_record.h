#pragma once
// A post's own price list (LISTA of mestre4, on bnc5) apart from its form: the
// post's lines, the services a line is picked from, a service added once
// with its six prices at 0, and the prices typed into a line.

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace security {
struct Direitos;
}

namespace registers {

// The six prices of a line, the only columns typed into.
const QStringList& precosdoposto();

// Points the list at the post's lines, or at its line of one item alone.
void listaposto(db::DataControl& lista, const QString& posto);
void listaposto(db::DataControl& lista, const QString& posto, const QString& item);
// Points the list at the services (code and description) by description:
// all, or those whose description sorts at or after `inicio` when given
// (an empty one: every service that has a description).
void listaservicosposto(db::DataControl& lista, const std::optional<QString>& inicio = std::nullopt);

enum class ResultadoPosto { SemDireito, SemServico, JaCadastrado, Acrescentado };

// A service picked: refused without the right to save, "Já Cadastrado"
// when the post has its line, nothing when the service is gone; else its
// line with the service's description and six prices at 0. One transaction.
// The service is read through bnc (mestre1).
ResultadoPosto acrescentaservicoposto(const db::Connection& bnc, const db::Connection& bnc5, const QString& posto,
                                      const QString& servico, const security::Direitos& direitos);

}  // namespace registers
