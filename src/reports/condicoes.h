#pragma once
// The conditions of the report catalogue: up to four conditions on the
// columns of the chosen table, each kept as formula parts and word parts,
// joined into a record selection formula and its description in words.
//
// Only complete conditions reach the formula: a field with an operator and
// a valid value, a date range, or a null test. A condition left blank adds
// nothing, joiners stand only between conditions that do (AND where none
// was chosen), and values are written so that no typed text can change
// the formula's shape: texts quoted with their quotes doubled, numbers
// only when they read as numbers, dates only when they read as dates.

#include <QString>
#include <array>

namespace reports {

// The kinds of column a condition treats apart.
enum class TipoColuna { Texto, Memo, Inteiro, Duplo, Moeda, Booleano, DataHora };

struct condicaoimpressao {
  // Formula side.
  QString campo;
  QString operador;
  QString valor;
  QString ligacao;
  // Words side.
  QString campotexto;
  QString operadortexto;
  QString valortexto;
  QString ligacaotexto;
  // The column the condition is on ({TABLE.FIELD} and its bare name), to
  // write its null test and to undo it.
  QString referencia;
  QString coluna;
  bool nulo = false;
};

class CondicoesImpressao {
 public:
  std::array<condicaoimpressao, 4> condicoes;

  // A column chosen in the field box of condition k (0 to 3).
  void escolhecampo(int k, const QString& tabela, const QString& coluna);
  // Leaving the operator box of condition k with its text.
  void saioperador(int k, const QString& texto);
  // The value box changed: its text standardised as typed (upper case,
  // without quote characters, trailing blanks cut) is returned for the box.
  QString mudouvalor(int k, TipoColuna tipo, const QString& texto, bool opcoesvisiveis);
  // Leaving the value box: the text normalised (dates laid out, commas of
  // numbers turned into points) is returned for the box.
  QString saiuvalor(int k, TipoColuna tipo, const QString& texto);
  // Leaving the end box of a date range.
  QString saiufinal(int k, TipoColuna tipo, const QString& inicio, const QString& fim, bool opcoesvisiveis);
  // "Sim" (true) or "Não" (false) of a yes/no column.
  void opcao(int k, bool sim);
  // Joiner buttons of conditions 0 to 2: "E" (true) or "OU" (false); the
  // same button twice removes the joiner.
  void liga(int k, bool e);
  // Every part emptied (limparcondicoes).
  void limpa();
  // The timer's tidying: the operator marks "{}" removed.
  void arruma();

  QString formulacondicoes() const;
  QString descricaocondicoes() const;

  // Whether condition k adds to the formula.
  bool completa(int k) const;

 private:
  void testanulo(int k, const QString& prefixo);
  void desfaznulo(int k);
};

}  // namespace reports
