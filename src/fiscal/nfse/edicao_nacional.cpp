/*
 * Chooses the layout edition for an environment and day from the rows of the settings database and
 * words that choice for the user. edicaonacional and edicaodarecusa both go through
 * vigencianacional, which reads the rows again on each call, and both fall back to Reforma2026
 * when no row serves. The refusal text therefore names the edition a DPS was built to as long as
 * it gets the same environment and day and the settings have not changed in between.
 */
#include "fiscal/nfse/edicao_nacional.h"

#include "common/menu_path.h"
#include "company/nfse_editions_record.h"

namespace fiscal {

namespace {

using common::NfseDestino;

// An unknown name gives nothing, and vigencianacional then passes over the row. naconfiguracao is
// the inverse, so a new edition needs its line in both.
std::optional<EdicaoNacional> daconfiguracao(const QString& nome) {
  if (nome == QLatin1String(company::EdicaoNfseRtc2025)) return EdicaoNacional::Rtc2025;
  if (nome == QLatin1String(company::EdicaoNfseReforma2026)) return EdicaoNacional::Reforma2026;
  if (nome == QLatin1String(company::EdicaoNfseRevisao2026)) return EdicaoNacional::Revisao2026;
  return std::nullopt;
}

const char* naconfiguracao(EdicaoNacional e) {
  switch (e) {
    case EdicaoNacional::Rtc2025:
      return company::EdicaoNfseRtc2025;
    case EdicaoNacional::Reforma2026:
      return company::EdicaoNfseReforma2026;
    case EdicaoNacional::Revisao2026:
      break;
  }
  return company::EdicaoNfseRevisao2026;
}

}  // namespace

std::optional<VigenciaNacional> vigencianacional(const db::Connection& bancsenha, NfseDestino ambiente, const QDate& dia) {
  std::optional<VigenciaNacional> valendo, primeira;
  for (const company::EdicaoNfse& linha : company::leedicoesnfse(bancsenha)) {
    const std::optional<EdicaoNacional> edicao = daconfiguracao(linha.edicao);
    if (linha.ambiente != int(ambiente) || !edicao || !linha.desde.isValid()) continue;
    const VigenciaNacional v{ambiente, linha.desde, *edicao, linha.fonte};
    if (!primeira || v.desde < primeira->desde) primeira = v;
    // Rows may come in any order. With rows from 01/03 and 01/09, the day 15/05 takes the first
    // and 01/09 itself already takes the second; 10/01 precedes both and falls back to primeira.
    // Of two rows with the same day the one read first stays, since the comparison is strict.
    if (v.desde <= dia && (!valendo || v.desde > valendo->desde)) valendo = v;
  }
  return valendo ? valendo : primeira;
}

EdicaoNacional edicaonacional(const db::Connection& bancsenha, NfseDestino ambiente, const QDate& dia) {
  const std::optional<VigenciaNacional> v = vigencianacional(bancsenha, ambiente, dia);
  return v ? v->edicao : EdicaoNacional::Reforma2026;
}

QString nomedaedicao(EdicaoNacional edicao) { return company::nomedaedicaonfse(QString::fromLatin1(naconfiguracao(edicao))); }

QString edicaodarecusa(const db::Connection& bancsenha, NfseDestino ambiente, const QDate& dia) {
  const std::optional<VigenciaNacional> v = vigencianacional(bancsenha, ambiente, dia);
  const QString ambientetexto = company::nomedoambientenfse(int(ambiente)).toLower();
  const QString edicao =
      v ? QStringLiteral("A DPS foi montada na edição %1 do leiaute nacional, que o emissor de %2 toma desde %3 (%4).")
              .arg(nomedaedicao(v->edicao), ambientetexto, v->desde.toString(QStringLiteral("dd/MM/yyyy")), v->fonte)
        : QStringLiteral("A DPS foi montada na edição %1 do leiaute nacional: as configurações não têm dia de edição do emissor de %2.")
              .arg(nomedaedicao(EdicaoNacional::Reforma2026), ambientetexto);
  common::CaminhoMenu onde{{QStringLiteral("Configurações"), QStringLiteral("Configurações do Sistema")},
                           {{common::CaminhoMenu::Parte::Aba, QStringLiteral("Notas Fiscais")},
                            {common::CaminhoMenu::Parte::Quadro, QString::fromUtf8(company::QuadroEdicoesNfse)}}};
  return common::comcaminho(edicao + QStringLiteral(" Se o emissor nacional mudou o dia dessa edição, corrija-o nas "
                                                    "configurações e envie a nota de novo."),
                            onde);
}

QDate ibscbsobrigatoriodesde() {
  // Ato Conjunto RFB/CGIBS nº 4/2026, changed by the nº 7 of 11/11/2026:
  // until 31/12/2026 a note without the groups is not refused; the
  // Simples Nacional's from 01/01/2027.
  return QDate(2027, 1, 1);
}

}  // namespace fiscal
