#pragma once
// The refusals the cash book's saves answer, told to the user.

#include <QString>
#include <QWidget>
#include <initializer_list>

#include "common/msgxp.h"

namespace finance {

template <class R>
struct AvisoRecusa {
  R recusa;
  const char* mensagem;
  QWidget* foco;  // the box to correct; none when no box is at fault
};

// Shows the message of `recusa` and puts the focus on its box; false when
// the list has no message for it (the save was not refused).
template <class R>
bool avisarecusa(R recusa, std::initializer_list<AvisoRecusa<R>> avisos) {
  for (const AvisoRecusa<R>& a : avisos) {
    if (a.recusa != recusa) continue;
    common::exibemensagem(QString::fromUtf8(a.mensagem));
    if (a.foco) a.foco->setFocus();
    return true;
  }
  return false;
}

}  // namespace finance
