#include <QDir>

#include "common/avisos.h"
#include "core/startup_state.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "platform/ui/dialogs.h"

namespace fiscal {

bool SALVA_NF(const QString& texto, const QString& caminho) {
  std::vector<common::Aviso> avisos;
  const bool gravado = SALVA_NF(texto, caminho, avisos);
  common::mostraavisos(avisos);
  return gravado;
}

bool gravalogerro(int status, const QString& mensagem, const QString& cabecalho, const QString& dados, const QString& retorno,
                  const QString& xml) {
  const QString caminho = ui::dialogs().saveFileName(QStringLiteral("Informe o arquivo para gravar o log de erro"),
                                                     QDir(core::startup().pastadados).filePath(QStringLiteral("LogErro.txt")),
                                                     QStringLiteral("Arquivo TXT (*.txt);;Qualquer arquivo (*.*)"));
  return gravalogerro(caminho, status, mensagem, cabecalho, dados, retorno, xml);
}

}  // namespace fiscal
