// The conversion of a service note's RPS text into the city's batch
// request.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfse/conversao_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/fiscal/nfse/servico.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"

namespace fiscal {

namespace {

// The "linha" shown is the stage converterps() had reached: 10 folder and number, 20 RPS text, 30
// provider, 40 conversion, 50 saving.
void falhouconversao(int passo, int numero, const QString& descricao) {
  ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2 na linha %3").arg(numero).arg(descricao).arg(passo),
                       ui::vbExclamation | ui::vbOKOnly, QStringLiteral("converterps"));
}

}  // namespace

// The result has three states. True means the XML was saved and, where a transmitter is
// configured, copied to its folder; false means the conversion was refused or the saving or
// copying failed; empty means it stopped before there was an outcome. An exception is reported
// here and returns whatever state had been reached.
std::optional<bool> pedidos::converterps() {
  std::optional<bool> resultado;
  int passo = 10;
  try {
    common::IssuingCompany& e = common::empresa();
    estado.nomecertificado = certificadoemuso();
    const QString numero = texto(11);
    static const QRegularExpression sodigitos(QStringLiteral("^[0-9]+$"));
    const QString pasta = pastadocliente(estadofiscal().pastanfse, 4, texto(0), {});
    // The number goes into file names and is converted to an integer below, so it must consist of
    // digits alone.
    if (pasta.isEmpty() || !sodigitos.match(numero).hasMatch()) {
      common::exibemensagem(QStringLiteral("Pasta do cliente inválida: ") + texto(0), 48, common::shared().titulomsg);
      return std::nullopt;
    }
    // The RPS text of the note's last pass.
    passo = 20;
    const db::SqlCondition onde = identidadedanota(4, numero, e);
    const db::RecordSet nota =
        common::bnc().query(QStringLiteral("SELECT passagem FROM NOTAS1 WHERE %1 LIMIT 1").arg(onde.sql), onde.params);
    // The pass is appended straight after the number: note 123 with pass 2 reads "lote_1232.txt",
    // and with no row or a null pass it reads "lote_123.txt".
    const QString passagem = nota.count() > 0 ? nota[0].text() : QString();
    QFile rps(QDir(pasta).filePath(QStringLiteral("lote_") + numero + passagem + QStringLiteral(".txt")));
    common::shared().caminhoarquivo = rps.fileName();
    // A missing file is raised as a numbered error, so the handler at the end reports it with
    // stage 20.
    if (!rps.open(QIODevice::ReadOnly))
      throw platform::NumberedError(53, QStringLiteral("Arquivo não encontrado: ") + rps.fileName());
    const QString registro = QString::fromUtf8(rps.readAll());
    rps.close();

    passo = 30;
    const QString cidade = cbws->currentText().left(7);
    // Going through an integer drops leading zeros, so "000123" is sent as "123", while the file
    // names keep the number as typed. A number too large for 64 bits would become 0.
    const QString nota10 = QString::number(numero.toLongLong());
    const std::optional<QString> provedor = provedordomunicipio(common::bnc(), cbws->currentText().section(u'-', 0, 0));
    // No value means that no provider could be read, and the conversion stops. An empty name is a
    // different case: it goes on below, sets provedornfse to 4 and calls no conversion, leaving
    // xml empty and status at 0.
    if (!provedor) {
      common::exibemensagem(QStringLiteral("A tabela de Webservices esta Vazia!!"), 48, common::shared().titulomsg);
      return std::nullopt;
    }

    passo = 40;
    const QString cnpj = common::formatacamponumero(e.cnpjempresa, 0);
    int status = 0;
    QString mensagem;
    QString erros;
    QString xml;
    setCursor(Qt::WaitCursor);
    {
      // The inner block destroys the component before any result file is written. Its calls return
      // the XML and fill status, mensagem and erros, which stage 50 uses.
      const std::unique_ptr<nfse::Servico> componente = novocomponentenfse();
      if (provedor->isEmpty())
        e.provedornfse = 4;
      else if (*provedor == QLatin1String("DSF"))
        xml = componente->GerarXmlLoteDsf(registro, nota10, cnpj, e.nomeempresa, estado.nomecertificado, cidade, status, mensagem,
                                          erros, {});
      else if (*provedor == QLatin1String("PAULISTANA"))
        xml = componente->GerarXmlLotePaulistana(registro, nota10, cnpj, estado.nomecertificado, cidade, status, mensagem, erros,
                                                 {});
      else
        xml = componente->GerarXmlLote(registro, nota10, estado.nomecertificado, municipiodoleiaute(cidade), status, mensagem,
                                       erros);
    }
    unsetCursor();

    passo = 50;
    const QString base = QDir(pasta).filePath(QStringLiteral("nfse_") + cnpj + u'_' + numero);
    if (status == nfse::Convertido) {
      estado.arquivoxml = base + QStringLiteral("-env-loterps.xml");
      resultado = SALVA_NF(xml, estado.arquivoxml);
      // The setting just decides whether a copy is made; the destination is pastaenvionfse.
      const QString transmissor = common::configuracoes().pastauninfe;
      if (*resultado && !transmissor.isEmpty()) {
        const QString envio = estadofiscal().pastaenvionfse;
        common::criapasta(envio);
        const QString copia = QDir(envio).filePath(QFileInfo(estado.arquivoxml).fileName());
        // QFile::copy does not overwrite an existing file, so an earlier batch of the same name is
        // removed first. Otherwise converting a note again would fail at the copy.
        QFile::remove(copia);
        if (!QFile::copy(estado.arquivoxml, copia)) {
          common::exibemensagem(QStringLiteral("Não foi possível copiar o lote para ") + envio, 48, common::shared().titulomsg);
          // The XML stays saved in the client's folder, but the result turns false because the
          // batch did not reach the sending folder.
          resultado = false;
        }
      }
      return resultado;
    }
    // Set before the dialogs and files below, so an exception in them still returns false and not
    // an empty result.
    resultado = false;
    ui::dialogs().msgBox(QStringLiteral("Processo de conversão do TXT em XML para munícipio de: ") + cbws->currentText() +
                             QStringLiteral("\r\n Falhou...\r\n") + mensagem,
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Atenção"));
    Text3->setPlainText(erros);
    // From here arquivoxml names the error text, whose first line is the status and the rest the
    // errors. It is opened for the user if it could be saved.
    estado.arquivoxml = base + QStringLiteral("-ERR-loterps.Txt");
    if (SALVA_NF(QString::number(status) + QStringLiteral("\r\n") + erros, estado.arquivoxml))
      ui::shell().openDocument(estado.arquivoxml);
    Text3->show();
  } catch (const platform::NumberedError& x) {
    falhouconversao(passo, x.number(), x.description());
  } catch (const std::exception& x) {
    falhouconversao(passo, 5, QString::fromLocal8Bit(x.what()));
  }
  // Restores the cursor when an exception skipped the call right after the conversion; on the
  // other paths it changes nothing.
  unsetCursor();
  return resultado;
}

}  // namespace fiscal
