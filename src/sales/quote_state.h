#pragma once
// Shared values of the quote forms that other forms read or write.

#include <QString>

namespace sales {

struct EstadoOrcamentos {
  // The quote in hand is closed (PECAS).
  bool orcamentofechado = false;
  // The position of the year in hand in the year list, counted from 1990;
  // 0 after an opening without a year and after closing.
  int situacaoform = 0;
  // Which observation catalogue the observations editor serves: 1 the
  // body, any other value the footer.
  int modoobservacao = 0;
  // The mail addresses of the client in hand, each followed by ";".
  QString emailcliente;
};

EstadoOrcamentos& estado();
void resetEstado();

}  // namespace sales
