#pragma once
// The option pairs of the hose test form: each frame's column, its true
// and false options of the array Option3D1 with their captions, and the
// choice a new hose starts with.

#include <array>

#include "workshop/hose_test_record.h"

namespace workshop {

struct ParEscolha {
  int coluna;  // position of the flag in TESTE DE MANGUEIRA
  int quadro;  // the frame Frame3D1(quadro)
  const char* legenda;
  int verdadeiro, falso;  // indexes in Option3D1
  const char *sim, *nao;  // their captions
  bool TesteMangueira::*campo;
  bool padrao;  // a new hose starts on the true option
};

// In the order the default choices are set.
inline const std::array<ParEscolha, 11>& paresmangueira() {
  static const std::array<ParEscolha, 11> pares{{
      {11, 0, "Carc. Textil e Revs", 0, 1, "Ap", "Rep", &TesteMangueira::carcaca, true},
      {12, 1, "Uniões", 17, 16, "Ap", "Rep", &TesteMangueira::unioes, true},
      {13, 2, "Vedaç Borracha", 19, 18, "Ap", "Rep", &TesteMangueira::vedacao, true},
      {14, 3, "Marcação", 20, 21, "Ap", "Rep", &TesteMangueira::marcacao, true},
      {15, 4, "Ensaio Hidrost.", 2, 3, "Ap", "Repr", &TesteMangueira::ensaiohidrostatico, true},
      {16, 5, "Re-Empatação", 5, 4, "Sim", "Não", &TesteMangueira::reempatacao, false},
      {18, 6, "Substit Uniões", 6, 7, "Sim", "Não", &TesteMangueira::substituicaounioes, false},
      {19, 7, "Substit Vedações", 9, 8, "Sim", "Não", &TesteMangueira::substituicaovedacoes, false},
      {20, 8, "Substit Aneis", 11, 10, "Sim", "Não", &TesteMangueira::substituicaoaneis, false},
      {23, 10, "Secagem", 12, 13, "Sim", "Não", &TesteMangueira::secagem, false},
      {24, 11, "Limpeza", 14, 15, "Sim", "Não", &TesteMangueira::limpeza, false},
  }};
  return pares;
}

}  // namespace workshop
