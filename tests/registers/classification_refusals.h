#pragma once
// The IBS and CBS classifications a register refuses at its save, as the
// notes would refuse them: each told in its words, the focus in the box
// that holds the fault, nothing written.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <initializer_list>

#include "support/form_harness.h"

namespace testclassificacao {

struct Recusa {
  const char* cst;
  const char* classe;
  const char* recusa;
  const char* caixa;  // the box in focus after the refusal
};

// Each case typed by `digita` (the record brought up, its CST and
// cClassTrib put in their boxes) and saved by `salva`, with `nadagravado`
// still true after it.
inline void recusacada(FormHarness& h, std::initializer_list<Recusa> casos,
                       const std::function<void(const QString& cst, const QString& classe)>& digita,
                       const std::function<void()>& salva, const std::function<bool()>& nadagravado) {
  for (const Recusa& c : casos) {
    SCOPED_TRACE(c.recusa);
    digita(QString::fromUtf8(c.cst), QString::fromUtf8(c.classe));
    h.dialogs().expectMessage(QString::fromUtf8(c.recusa));
    salva();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.focusedName(), QString::fromLatin1(c.caixa));
    EXPECT_TRUE(nadagravado());
  }
}

}  // namespace testclassificacao
