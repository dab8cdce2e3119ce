#pragma once
// An employee's training sheet (FICHA DE TREINAMENTO), the trainings the
// employee attended (TREINAMENTO EFETUADO, one a day) and the periodic
// evaluations (AVALIACAO TRIMESTRAL, one a day), each kept by the
// employee's code: a second save of the same day rewrites the row.

#include <QDate>
#include <QString>

#include "staff/keyed_rows.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace staff {

struct FichaTreinamento {
  qint64 funcionario = 0;
  QString NOME{};
  QDate admissao{};
  QString CARGO{}, LOTACAO{}, ATIVIDADES{};
};
struct Treinamento {
  QDate dia{};
  QString ASSUNTO{}, EFICACIA{}, RESPONSAVEL{};
};
struct Avaliacao {
  QString PONTUALIDADE{}, ASSIDUIDADE{}, RELACIONAMENTO{}, DESEMPENHO{}, PROMOCOES{};
  QDate dia{};
};

// Each writes its row with the user and, for the sheet and the training,
// the day of the save; true when the row was added. A training or an
// evaluation the form loaded (`carregada`) takes only what its user
// changed since, the user and the day along (gravaporchave).
bool gravaficha(const db::Connection& bnc6, const FichaTreinamento& f, const QString& usuario, const QDate& hoje);
bool gravatreinamento(const db::Connection& bnc6, qint64 funcionario, const Treinamento& t, const QString& usuario,
                      const QDate& hoje, LinhaCarregada* carregada = nullptr);
bool gravaavaliacao(const db::Connection& bnc6, qint64 funcionario, const Avaliacao& a, const QString& usuario,
                    LinhaCarregada* carregada = nullptr);
bool excluitreinamento(const db::Connection& bnc6, qint64 funcionario, const QDate& dia);
bool excluiavaliacao(const db::Connection& bnc6, qint64 funcionario, const QDate& dia);
bool temficha(const db::Connection& bnc6, qint64 funcionario);
// Deletes the sheet, every training and every evaluation of the employee
// in one transaction; nothing when the employee has no sheet (false).
bool excluiregistrosdofuncionario(const db::Connection& bnc6, qint64 funcionario);

// Points the lists at the employee's rows, the newest first (or at the
// row of that day only).
void listatreinamentos(db::DataControl& lista, qint64 funcionario, const QDate& dia = {});
void listaavaliacoes(db::DataControl& lista, qint64 funcionario, const QDate& dia = {});

// The selection formulas of the training sheet and the evaluation sheet
// of an employee over a period.
QString formulatreinamentos(qint64 funcionario, const QDate& inicio, const QDate& fim);
QString formulaavaliacoes(qint64 funcionario, const QDate& inicio, const QDate& fim);

}  // namespace staff
