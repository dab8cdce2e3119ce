#include "fiscal/nfse/edicao_nacional.h"

namespace fiscal {

namespace {
using common::NfseDestino;
}

const std::vector<VigenciaNacional>& vigenciasnacionais() {
  // The days the portal of the national NFS-e (gov.br/nfse) announced. The
  // schemas each edition is checked against live in tests/fiscal/schemas,
  // with their sources and hashes.
  static const std::vector<VigenciaNacional> tabela{
      {NfseDestino::NacionalRestrita, QDate(2025, 12, 10), EdicaoNacional::Rtc2025,
       "Nota Técnica SE/CGNFS-e nº 004 v2.0 (10/12/2025): produção restrita com os grupos IBSCBS desde 10/12/2025"},
      {NfseDestino::NacionalProducao, QDate(2026, 1, 5), EdicaoNacional::Reforma2026,
       "Nota Técnica SE/CGNFS-e nº 004 v2.0: leiaute da reforma em produção a partir de 05/01/2026"},
      {NfseDestino::NacionalRestrita, QDate(2026, 2, 9), EdicaoNacional::Reforma2026,
       "Nota Técnica SE/CGNFS-e nº 007 v1.0 (07/02/2026): produção e produção restrita a partir de 09/02/2026; "
       "esquemas de produção de 12/02/2026 (pacote v1.01-20260209) e de produção restrita de 13/02/2026"},
      {NfseDestino::NacionalRestrita, QDate(2026, 11, 24), EdicaoNacional::Revisao2026,
       "Nota Técnica SE/CGNFS-e nº 009 v1.01, release 2: produção restrita em 24/11/2026 (pacote "
       "esquemas-xsd-producao-restrita-20261124; notícia do CGNFS-e de 25/11/2026)"},
      {NfseDestino::NacionalProducao, QDate(2026, 12, 7), EdicaoNacional::Revisao2026,
       "Nota Técnica SE/CGNFS-e nº 009 v1.01: releases 1 e 2 em produção em 07/12/2026 (notícia do CGNFS-e de "
       "25/11/2026, que adiou a data de 01/12/2026 da notícia de 29/10/2026)"},
  };
  return tabela;
}

EdicaoNacional edicaonacional(NfseDestino ambiente, const QDate& dia) {
  const VigenciaNacional* valendo = nullptr;
  const VigenciaNacional* primeira = nullptr;
  for (const VigenciaNacional& v : vigenciasnacionais()) {
    if (v.ambiente != ambiente) continue;
    if (!primeira || v.desde < primeira->desde) primeira = &v;
    if (v.desde <= dia && (!valendo || v.desde > valendo->desde)) valendo = &v;
  }
  if (valendo) return valendo->edicao;
  return primeira ? primeira->edicao : EdicaoNacional::Reforma2026;
}

QDate ibscbsobrigatoriodesde() {
  // Ato Conjunto RFB/CGIBS nº 4/2026, changed by the nº 7 of 11/11/2026:
  // until 31/12/2026 a note without the groups is not refused; the
  // Simples Nacional's from 01/01/2027.
  return QDate(2027, 1, 1);
}

}  // namespace fiscal
