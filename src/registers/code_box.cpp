#include "registers/code_box.h"

#include <QLineEdit>

#include "common/msgxp.h"

namespace registers {

void avisacodigolongo(QLineEdit& caixa, const QString& codigo) {
  QObject::connect(&caixa, &QLineEdit::inputRejected, &caixa, [&caixa, codigo] {
    // Only a box already full: a key refused for another reason is no
    // character past the code.
    if (caixa.text().size() < caixa.maxLength()) return;
    common::exibemensagem(QStringLiteral("%1 tem no máximo %2 caracteres: o que passar disso não entra no código.")
                              .arg(codigo)
                              .arg(caixa.maxLength()));
  });
}

}  // namespace registers
