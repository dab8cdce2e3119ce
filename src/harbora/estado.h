#pragma once
// Harbora's program-wide state: the catalog list, the two logins, the shared
// data folder, the restart checkpoint and the stop request. Start-up fills
// it from the settings files; the transfer form and the run read it.

#include <QString>
#include <QStringList>

namespace harbora {

// The restart checkpoint of reiniciar.txt: the catalog in hand and the
// table or the procedure in hand (one of the two is empty).
struct PontoReinicio {
  QString catalogo;
  QString tabela;
  QString procedure;
  bool vazio() const { return catalogo.isEmpty() && tabela.isEmpty() && procedure.isEmpty(); }
  bool operator==(const PontoReinicio&) const = default;
};

struct Harbora {
  // Positions 0 to 8 hold the catalogs; 9 and 10 stay empty.
  QStringList nomesbancos;
  QString servidororigem;
  QString usuarioorigem;
  QString senhaorigem;  // never logged or shown
  QString servidorsql;
  QString usuariosql;
  QString senhasql;  // never logged or shown
  QString pastadados;
  qint16 tipoinstalacao = -1;
  PontoReinicio pontoreinicio;
  QString linhacomando;
  bool pararprocesso = false;
};

Harbora& harbora();
void resetHarbora();

// The catalogs in the order every run walks them.
const QStringList& catalogosdosistema();

}  // namespace harbora
