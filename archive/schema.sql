-- The archive's tables. Flags are BOOLEAN columns holding 0/1; dates are DATE columns
-- holding yyyy-mm-dd. Statements are separated by a line holding only "--".
CREATE TABLE IndicePercentuale (
  ID_IndicePercentuale INTEGER PRIMARY KEY AUTOINCREMENT,
  Anno INTEGER NOT NULL,
  Mese SMALLINT NOT NULL,
  Percentuale DOUBLE PRECISION,
  CostoVita BOOLEAN NOT NULL DEFAULT 0,
  ScalaMobile BOOLEAN NOT NULL DEFAULT 0,
  Automatico BOOLEAN NOT NULL DEFAULT 0
);
--
-- One month, one row, whatever the series flags: a duplicate would make a revaluation
-- pick an arbitrary index.
CREATE UNIQUE INDEX UX_IndicePercentuale_Mese ON IndicePercentuale (Anno, Mese);
--
CREATE TABLE IndiceRaccordo (
  ID_IndiceRaccordo INTEGER PRIMARY KEY AUTOINCREMENT,
  Decorrenza DATE NOT NULL,
  Coefficiente DOUBLE PRECISION,
  CostoVita BOOLEAN NOT NULL DEFAULT 0,
  ScalaMobile BOOLEAN NOT NULL DEFAULT 0,
  Automatico BOOLEAN NOT NULL DEFAULT 0
);
--
CREATE INDEX IX_IndiceRaccordo_Decorrenza ON IndiceRaccordo (Decorrenza);
--
CREATE TABLE TassoInteresse (
  ID_TassoInteresse INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione VARCHAR(50) NOT NULL,
  Automatico BOOLEAN NOT NULL DEFAULT 0,
  TassoLegale BOOLEAN NOT NULL DEFAULT 0,
  PrimeRate BOOLEAN NOT NULL DEFAULT 0,
  TassoSconto BOOLEAN NOT NULL DEFAULT 0,
  TassoFisso BOOLEAN NOT NULL DEFAULT 0,
  InteressiMoratori BOOLEAN NOT NULL DEFAULT 0,
  IsNascondiTasso BOOLEAN NOT NULL DEFAULT 0,
  RendimentoTitoliStato BOOLEAN NOT NULL DEFAULT 0
);
--
CREATE TABLE TassoDettaglio (
  ID_TassoDettaglio INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_TassoInteresse INTEGER NOT NULL REFERENCES TassoInteresse (ID_TassoInteresse),
  Decorrenza DATE NOT NULL,
  Tasso DOUBLE PRECISION,
  Automatico BOOLEAN NOT NULL DEFAULT 0
);
--
CREATE INDEX IX_TassoDettaglio_Tipo ON TassoDettaglio (ID_TassoInteresse, Decorrenza);
--
CREATE VIEW V_TassoLegale AS
  SELECT d.ID_TassoDettaglio AS ID_TassoDettaglio, d.Decorrenza AS Decorrenza, d.Tasso AS Tasso
  FROM TassoDettaglio d INNER JOIN TassoInteresse t ON t.ID_TassoInteresse = d.ID_TassoInteresse
  WHERE t.TassoLegale;
--
CREATE TABLE Intestatario (
  ID_Intestatario INTEGER PRIMARY KEY AUTOINCREMENT,
  Nominativo VARCHAR(80),
  Indirizzo VARCHAR(80),
  Cap VARCHAR(10),
  Localita VARCHAR(80),
  Provincia VARCHAR(10),
  Telefono VARCHAR(40),
  Fax VARCHAR(40)
);
--
CREATE TABLE Stampa_Intestatario (
  ID_Intestatario INTEGER,
  Nominativo VARCHAR(80),
  Indirizzo VARCHAR(80),
  Cap VARCHAR(10),
  Localita VARCHAR(80),
  Provincia VARCHAR(10),
  Telefono VARCHAR(40),
  Fax VARCHAR(40)
);
--
CREATE TABLE Stampa_IndicePercentuale (
  ID_IndicePercentuale INTEGER,
  Anno INTEGER,
  Mese SMALLINT,
  Percentuale DOUBLE PRECISION
);
--
CREATE TABLE Stampa_IndiceRaccordo (
  ID_IndiceRaccordo INTEGER,
  Decorrenza DATE,
  Coefficiente DOUBLE PRECISION
);
--
CREATE TABLE Stampa_TassoInteresse (
  ID_TassoInteresse INTEGER,
  Descrizione VARCHAR(50),
  Decorrenza DATE,
  Tasso DOUBLE PRECISION
);
--
CREATE TABLE Stampa_Dettaglio (
  ID_StampaDettaglio INTEGER,
  Note VARCHAR(255),
  Decorrenza DATE,
  Scadenza DATE,
  Capitale DOUBLE PRECISION,
  Decimali INTEGER,
  CapitaleFinale DOUBLE PRECISION,
  TassoInteresseMedio DOUBLE PRECISION,
  Interessi DOUBLE PRECISION,
  CapitaleRivalutato DOUBLE PRECISION,
  DescrizioneDurataAnno VARCHAR(50),
  DescrizioneAnatocismo VARCHAR(50),
  DescrizioneMaggiorDanno VARCHAR(50),
  MaggiorDanno DOUBLE PRECISION,
  DescrizioneIndice VARCHAR(50),
  DescrizioneRivalutazione VARCHAR(80),
  Rivalutazione DOUBLE PRECISION,
  DescrizioneIndiceDecorrenza VARCHAR(50),
  DescrizioneIndiceScadenza VARCHAR(50),
  IndiceDecorrenza DOUBLE PRECISION,
  IndiceScadenza DOUBLE PRECISION,
  CoefficienteDiRaccordo DOUBLE PRECISION,
  CoefficienteDiRivalutazione DOUBLE PRECISION,
  MessaggioIndiceMinimo VARCHAR(60),
  MessaggioIndiceMassimo VARCHAR(60)
);
--
CREATE TABLE Stampa_Interessi (
  ID_StampaDettaglio INTEGER,
  Decorrenza DATE,
  Scadenza DATE,
  Tasso DOUBLE PRECISION,
  DiffGGDate INTEGER,
  Capitale DOUBLE PRECISION,
  Interesse DOUBLE PRECISION,
  DescrizioneDecorrenza VARCHAR(10),
  IndiceDecorrenza DOUBLE PRECISION,
  IndiceScadenza DOUBLE PRECISION,
  CoefficienteDiRivalutazione DOUBLE PRECISION,
  Rivalutazione DOUBLE PRECISION,
  Totali DOUBLE PRECISION,
  DiffGGAnno INTEGER,
  CoefficienteDiRaccordo DOUBLE PRECISION
)
--
-- Case files of money debts ("Pratiche") and their movements, as the user saved them.
-- Tasso: 0 legal, 1 late payment after 2012, 2 late payment to 2012, 3 a rate type of the
-- archive (ID_TassoInteresse), 4 fixed (TassoFisso, percent). Imputazione: 0 art. 1194
-- (interest first), 1 capital first. Tipo of a movement: 0 credit, 1 payment on account.
CREATE TABLE Pratica (
  ID_Pratica INTEGER PRIMARY KEY AUTOINCREMENT,
  Nome VARCHAR(100) NOT NULL,
  Note VARCHAR(2000),
  Tasso SMALLINT NOT NULL DEFAULT 0,
  ID_TassoInteresse INTEGER,
  DescrizioneTipo VARCHAR(50),
  TassoFisso DOUBLE PRECISION,
  DomandaGiudiziale DATE,
  Imputazione SMALLINT NOT NULL DEFAULT 0,
  CalcoloAl DATE,
  AnniBisestili366 BOOLEAN NOT NULL DEFAULT 0,
  Natura SMALLINT NOT NULL DEFAULT 0,
  DipendentePubblico BOOLEAN NOT NULL DEFAULT 0,
  DannoImporto DOUBLE PRECISION,
  DannoValoriAl DATE,
  DannoDataFatto DATE,
  InteressiValore SMALLINT NOT NULL DEFAULT 0,
  Sentenza DATE
);
--
CREATE TABLE PraticaMovimento (
  ID_PraticaMovimento INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Pratica INTEGER NOT NULL REFERENCES Pratica (ID_Pratica),
  Ordine INTEGER NOT NULL,
  DataMovimento DATE NOT NULL,
  Tipo SMALLINT NOT NULL,
  Importo DOUBLE PRECISION NOT NULL,
  Descrizione VARCHAR(200)
);
--
CREATE INDEX IX_PraticaMovimento_Pratica ON PraticaMovimento (ID_Pratica, Ordine);
--
-- The print of a case file ("Prospetto di calcolo"): its heading and totals, then its lines
-- in date order (Genere 0 a segment, 1 a movement; labour credits and debts of value also 2 a
-- period of revaluation, 3 an amount devalued to the date of the fact, 4 a note).
CREATE TABLE Stampa_Pratica (
  ID_Pratica INTEGER,
  Nome VARCHAR(100),
  Note VARCHAR(2000),
  CalcoloAl DATE,
  DescrizioneTasso VARCHAR(200),
  Imputazione VARCHAR(50),
  DomandaGiudiziale DATE,
  Decimali INTEGER,
  CapitaleResiduo DOUBLE PRECISION,
  InteressiMaturati DOUBLE PRECISION,
  InteressiPagati DOUBLE PRECISION,
  InteressiResidui DOUBLE PRECISION,
  TotaleDovuto DOUBLE PRECISION,
  Eccedenza DOUBLE PRECISION,
  Regole VARCHAR(4000),
  Tassi VARCHAR(4000),
  Avvisi VARCHAR(4000),
  Natura VARCHAR(100),
  DatiNatura VARCHAR(1000),
  Capitale DOUBLE PRECISION,
  Rivalutazione DOUBLE PRECISION,
  Acconti DOUBLE PRECISION,
  AccontiDevalutati DOUBLE PRECISION,
  TotaleSentenza DOUBLE PRECISION,
  InteressiSentenza DOUBLE PRECISION
);
--
CREATE TABLE Stampa_PraticaRiga (
  Ordine INTEGER,
  Genere SMALLINT,
  Dal DATE,
  Al DATE,
  Giorni INTEGER,
  Divisore INTEGER,
  Capitale DOUBLE PRECISION,
  Tasso DOUBLE PRECISION,
  DescrizioneTasso VARCHAR(200),
  Interessi DOUBLE PRECISION,
  Numero INTEGER,
  Tipo VARCHAR(20),
  Importo DOUBLE PRECISION,
  Descrizione VARCHAR(200),
  ImputatoInteressi DOUBLE PRECISION,
  ImputatoCapitale DOUBLE PRECISION,
  EccedenzaUsata DOUBLE PRECISION,
  CapitaleResiduo DOUBLE PRECISION,
  InteressiResidui DOUBLE PRECISION,
  Eccedenza DOUBLE PRECISION,
  Credito INTEGER,
  IndiceDal DOUBLE PRECISION,
  IndiceAl DOUBLE PRECISION,
  Coefficiente DOUBLE PRECISION,
  Rivalutazione DOUBLE PRECISION,
  ImputatoRivalutazione DOUBLE PRECISION,
  Raccordo DOUBLE PRECISION,
  BaseDal VARCHAR(30),
  BaseAl VARCHAR(30)
)
