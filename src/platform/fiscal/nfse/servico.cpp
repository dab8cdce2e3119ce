#include "platform/fiscal/nfse/servico.h"

namespace nfse {
namespace {

// Until the city layouts and their transport are in place every call
// answers that the city has no endpoint or layout.
class SemCidade final : public Servico {
 public:
  QString GerarXmlLote(const QString&, const QString&, const QString&, const QString&, int& status, QString& mensagem,
                       QString&) override {
    return sem(status, mensagem);
  }
  QString GerarXmlLoteDsf(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                          int& status, QString& mensagem, QString&, const QString&) override {
    return sem(status, mensagem);
  }
  QString GerarXmlLotePaulistana(const QString&, const QString&, const QString&, const QString&, const QString&, int& status,
                                 QString& mensagem, QString&, const QString&) override {
    return sem(status, mensagem);
  }
  QString TransmitirLote(const QString&, const QString&, int, const QString&, QString&, int& status, QString& statustexto,
                         const QString&, QString&, QString&, QString&, QString& mensagem, const QString&, const QString&,
                         const QString&) override {
    return semendereco(status, statustexto, mensagem);
  }
  QString ObterResultadoLote(const QString&, const QString&, int, const QString&, QString&, int& status, QString& statustexto,
                             const QString&, const QString&, const QString&, QString& erro, const QString&, const QString&,
                             const QString&) override {
    return semendereco(status, statustexto, erro);
  }
  QString CancelarNota(const QString&, const QString&, int, const QString&, QString&, int& status, QString& statustexto,
                       const QString&, const QString&, const QString&, const QString&, const QString&, const QString&, QString&,
                       QString&, QString& erro, const QString&, const QString&, const QString&) override {
    return semendereco(status, statustexto, erro);
  }

 private:
  static QString sem(int& status, QString& mensagem) {
    status = SemLeiaute;
    mensagem = QStringLiteral("Sem leiaute de lote para a cidade");
    return {};
  }
  static QString semendereco(int& status, QString& statustexto, QString& mensagem) {
    status = SemEndereco;
    statustexto = QString::number(SemEndereco) + QStringLiteral(" - Sem endereço para a cidade");
    mensagem = statustexto;
    return {};
  }
};

}  // namespace

std::unique_ptr<Servico> criaservico(Configuracao) { return std::make_unique<SemCidade>(); }

}  // namespace nfse
