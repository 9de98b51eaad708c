#!/usr/bin/env python3
"""Writes the demo installation examples/demo/ that run.sh opens and the window tests use, and
the system folder examples/demo-system/ that run.sh passes with --system-dir.

Everything is written the way the suite writes its own files: Windows-1252 bytes, every line
ended by CR LF, "ORBA-GEN.CNF" as fixed records of 85 bytes. The logo
(logo/PPR_ImageLogoOrba.jpg) is a binary kept in the repository and is left alone here.

Run from anywhere:  python3 tools/make_demo.py
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEMO = ROOT / "examples" / "demo"
SYSTEM = ROOT / "examples" / "demo-system"

RECORD_TEXT = 80
RECORD_SIZE = 85

# --------------------------------------------------------------------------------------------
# Writers
# --------------------------------------------------------------------------------------------


def lines_of(text):
    """A triple-quoted block as a list of lines; the first and last newline are layout only."""
    if text.startswith("\n"):
        text = text[1:]
    if text.endswith("\n"):
        text = text[:-1]
    return text.split("\n")


def write_lines(rel, lines, folder=DEMO):
    path = folder / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    with open(path, "wb") as f:
        f.write(data)


def write_text(rel, text, folder=DEMO):
    write_lines(rel, lines_of(text), folder)


def stations(row):
    """One station line of the turret: 25 stations, each followed by "|"."""
    assert len(row) == 25, len(row)
    return "".join(s + "|" for s in row)


# --------------------------------------------------------------------------------------------
# ORBA-GEN.CNF: the suite's general configuration, fixed records of 85 bytes
# --------------------------------------------------------------------------------------------

CNF_RECORDS = {
    1: "TARVO - CONFIGURAZIONE GENERALE",
    2: "8.16",
    3: "C:\\TARVO\\",
    4: "Officina Meccanica Rossi S.r.l.",
    5: "Unità di misura: mm",
    15: "ITA",
    16: "MM",
    20: "C:\\TARVO\\DISEGNI\\",
    21: "C:\\TARVO\\CN\\",
    # Geometry rules: header (number of rules, priority), then one record per rule:
    # entity, minimum size, maximum size, colour (R + 256 G + 65536 B), machining.
    329: "3,1",
    330: "CERCHIO,0,10,255,PUNZONATURA",
    331: "CERCHIO,10,500,65280,TAGLIO",
    332: "PROFILO, 0, 9999, 16711680, TAGLIO",
    # Left over from a deleted fourth rule: beyond the count, so it is ignored.
    333: "ASOLA,0,50,65535,PUNZONATURA",
}


def write_cnf():
    last = max(CNF_RECORDS)
    data = bytearray()
    for n in range(1, last + 1):
        text = CNF_RECORDS.get(n, "").encode("cp1252")
        assert len(text) <= RECORD_TEXT
        data += text.ljust(RECORD_TEXT, b" ") + bytes(RECORD_SIZE - RECORD_TEXT)
    with open(DEMO / "ORBA-GEN.CNF", "wb") as f:
        f.write(bytes(data))


# --------------------------------------------------------------------------------------------
# ORBA-VANTOR.INI: version, help texts per language, custom buttons, time-calculation texts
# --------------------------------------------------------------------------------------------

# name: (general description ITA, ENG, [(caption 00 ITA, ENG), (caption 01 ...), ...])
# Captions are those of the values (list, matrix), of the options (option editor) or of the
# single text (path editor).
DESCRIZIONI = {
    # ---- machine file, tab "Macchina" ----
    "TESTA": (
        "Teste della macchina: una riga TESTA per ogni testa (punzone, laser, plasma, marcatore).",
        "Machine heads: one TESTA line per head (punch, laser, plasma, marker).",
        [
            ("Numero testa", "Head number"),
            ("Offset X (mm)", "X offset (mm)"),
            ("Offset Y (mm)", "Y offset (mm)"),
            ("Tipo (0=punzone 1=laser 2=plasma 3=marcatore)", "Type (0=punch 1=laser 2=plasma 3=marker)"),
            ("Diametro massimo utensile (mm)", "Maximum tool diameter (mm)"),
            ("Colpi al minuto", "Hits per minute"),
            ("Abilitata (1=sì, 0=no)", "Enabled (1=yes, 0=no)"),
        ],
    ),
    "POSZERO": (
        "Posizione dello zero macchina rispetto alla lamiera.",
        "Position of the machine zero on the sheet.",
        [
            ("Zero in basso a sinistra", "Zero bottom left"),
            ("Zero in alto a sinistra", "Zero top left"),
            ("Zero in basso a destra", "Zero bottom right"),
            ("Zero in alto a destra", "Zero top right"),
        ],
    ),
    "CARICAMENTO": (
        "Modo di caricamento della lamiera sulla macchina.",
        "How the sheet is loaded onto the machine.",
        [
            ("Caricamento manuale", "Manual loading"),
            ("Caricamento automatico (caricatore)", "Automatic loading (loader)"),
        ],
    ),
    "RIFILI": (
        "Rifili della lamiera: margini non lavorabili su ogni lato.",
        "Sheet trims: margins that cannot be machined on each side.",
        [
            ("Rifilo sinistro (mm)", "Left trim (mm)"),
            ("Rifilo destro (mm)", "Right trim (mm)"),
            ("Rifilo inferiore (mm)", "Bottom trim (mm)"),
            ("Rifilo superiore (mm)", "Top trim (mm)"),
        ],
    ),
    "TIPOKERF": (
        "Come viene compensato il raggio dell'utensile (kerf).",
        "How the tool radius (kerf) is compensated.",
        [
            ("Nessuna compensazione", "No compensation"),
            ("Compensazione calcolata dal CAM", "Compensation computed by the CAM"),
            ("Compensazione sul controllo (G41/G42)", "Compensation on the control (G41/G42)"),
            ("Compensazione mista CAM + controllo", "Mixed CAM + control compensation"),
            ("Compensazione da tabella tecnologica", "Compensation from the technology table"),
        ],
    ),
    "GESTSUB": (
        "Gestione dei sottoprogrammi nel programma C.N.",
        "How subprograms are used in the NC program.",
        [
            ("Nessun sottoprogramma", "No subprograms"),
            ("Un sottoprogramma per pezzo", "One subprogram per part"),
            ("Un sottoprogramma per utensile", "One subprogram per tool"),
            ("Macro del controllo", "Control macros"),
        ],
    ),
    "VERSOPRF": (
        "Verso di percorrenza dei profili.",
        "Direction in which profiles are cut.",
        [
            ("Profili esterni (0=orario, 1=antiorario)", "Outer profiles (0=clockwise, 1=counter-clockwise)"),
            ("Profili interni (0=orario, 1=antiorario)", "Inner profiles (0=clockwise, 1=counter-clockwise)"),
        ],
    ),
    "ICONCLFILEPATH": (
        "Cartella delle icone dei CL-FILE.",
        "Folder of the CL-FILE icons.",
        [("Cartella delle icone", "Icon folder")],
    ),
    "CLFILEPATH": (
        "Cartella in cui vengono salvati i CL-FILE della macchina.",
        "Folder where the machine's CL-FILEs are saved.",
        [("Cartella dei CL-FILE", "CL-FILE folder")],
    ),
    "TORRETTA-PATH": (
        "Cartella delle torrette salvate.",
        "Folder of the saved turrets.",
        [("Cartella delle torrette", "Turret folder")],
    ),
    "REPORT-PATH": (
        "Cartella in cui vengono scritti i report di produzione.",
        "Folder where the production reports are written.",
        [("Cartella dei report", "Report folder")],
    ),
    "REPORT": (
        "File modello del report di produzione (solo il nome, senza cartella).",
        "Template file of the production report (name only, without folder).",
        [("File modello", "Template file")],
    ),
    "DESCRIZIONE": (
        "Descrizione libera della macchina, mostrata nelle liste.",
        "Free description of the machine, shown in the lists.",
        [("Descrizione", "Description")],
    ),
    "CONDIZIONI": (
        "Condizioni utensile: il quarto valore è il numero di righe SCELTACOND.",
        "Tool conditions: the fourth value is the number of SCELTACOND lines.",
        [
            ("Numero di condizioni", "Number of conditions"),
            ("Condizione di default", "Default condition"),
            ("Controllo condizioni (1=sì)", "Check conditions (1=yes)"),
            ("Numero di righe SCELTACOND", "Number of SCELTACOND lines"),
        ],
    ),
    "SCELTACOND": (
        "Scelta della condizione utensile in base allo spessore e al materiale.",
        "Choice of the tool condition by thickness and material.",
        [
            ("Condizione", "Condition"),
            ("Spessore minimo (mm)", "Minimum thickness (mm)"),
            ("Spessore massimo (mm)", "Maximum thickness (mm)"),
            ("Codice materiale", "Material code"),
        ],
    ),
    "LAVORAZIONIICONAPERANGOLO": (
        "Orientamento delle icone delle lavorazioni nel disegno.",
        "Orientation of the machining icons in the drawing.",
        [
            ("Icone sempre orizzontali", "Icons always horizontal"),
            ("Icone ruotate secondo l'angolo della lavorazione", "Icons rotated by the machining angle"),
            ("Icone ruotate a multipli di 90°", "Icons rotated by multiples of 90°"),
        ],
    ),
    "BOTOLA": (
        "Botole di scarico dei pezzi: una riga BOTOLA per ogni botola.",
        "Part unloading trap doors: one BOTOLA line per trap door.",
        [
            ("Numero botola", "Trap door number"),
            ("X inizio (mm)", "X start (mm)"),
            ("Y inizio (mm)", "Y start (mm)"),
            ("X fine (mm)", "X end (mm)"),
            ("Y fine (mm)", "Y end (mm)"),
            ("Pezzo max in X (mm)", "Maximum part X (mm)"),
            ("Pezzo max in Y (mm)", "Maximum part Y (mm)"),
            ("Peso max (kg)", "Maximum weight (kg)"),
            ("Codice M apertura", "Opening M code"),
            ("Codice M chiusura", "Closing M code"),
        ],
    ),
    "CONDIZIONIDISCARICO": (
        "Condizioni di scarico dei pezzi (non modificabili da qui).",
        "Part unloading conditions (cannot be changed here).",
        [],
    ),
    "CONDIZIONISCARICO": (
        "Condizioni di scarico dei pezzi.",
        "Part unloading conditions.",
        [("Scarico abilitato (1=sì)", "Unloading enabled (1=yes)"), ("Ritardo (s)", "Delay (s)")],
    ),
    "PINZE": (
        "Pinze di presa della lamiera.",
        "Sheet clamps.",
        [
            ("Numero di pinze", "Number of clamps"),
            ("Larghezza pinza (mm)", "Clamp width (mm)"),
            ("Profondità pinza (mm)", "Clamp depth (mm)"),
            ("Zona morta in X (mm)", "Dead zone X (mm)"),
            ("Zona morta in Y (mm)", "Dead zone Y (mm)"),
            ("Distanza minima tra le pinze (mm)", "Minimum distance between clamps (mm)"),
        ],
    ),
    "BEGINPINZE": (
        "Posizione e limiti di ogni pinza: una colonna per pinza.",
        "Position and limits of each clamp: one column per clamp.",
        [
            ("N. pinza", "Clamp no."),
            ("N. limite", "Limit no."),
            ("Dx- (mm)", "Dx- (mm)"),
            ("Dx+ (mm)", "Dx+ (mm)"),
            ("Dy (mm)", "Dy (mm)"),
            ("Tipo torretta", "Turret type"),
            ("Offset tavola (mm)", "Table offset (mm)"),
            ("Posizione X (mm)", "X position (mm)"),
            ("Posizione minima X (mm)", "Minimum X position (mm)"),
            ("Posizione massima X (mm)", "Maximum X position (mm)"),
            ("Riposizionabile (1=sì)", "Can be repositioned (1=yes)"),
        ],
    ),
    "TORRETTA-UT": (
        "Torretta utensili: per ogni fila di 25 stazioni il diametro massimo, il gruppo, la classe e le stazioni autoindex.",
        "Tool turret: for each row of 25 stations the maximum diameter, the group, the class and the auto-index stations.",
        [
            ("Priorità", "Priority"),
            ("Diametro max (mm)", "Max diameter (mm)"),
            ("Gruppo", "Group"),
            ("Classe (A, B, C, D, E)", "Class (A, B, C, D, E)"),
            ("Autoindex", "Auto-index"),
        ],
    ),
    "TORRETTALIMIT": (
        "Limiti di lavoro di ogni testa della torretta.",
        "Working limits of each turret head.",
        [
            ("N. identificativo", "Id number"),
            ("Testa", "Head"),
            ("Limite inferiore X (mm)", "Lower X limit (mm)"),
            ("Limite superiore X (mm)", "Upper X limit (mm)"),
            ("Limite inferiore Y (mm)", "Lower Y limit (mm)"),
            ("Limite superiore Y (mm)", "Upper Y limit (mm)"),
        ],
    ),
    "CENTRACARICAMENTO": (
        "Posizione della lamiera al caricamento.",
        "Position of the sheet when it is loaded.",
        [
            ("Lamiera contro le battute", "Sheet against the stops"),
            ("Lamiera centrata sul piano", "Sheet centred on the table"),
        ],
    ),
    "ROTAZIONELAMIERA": (
        "Abilitazione della rotazione della lamiera.",
        "Sheet rotation.",
        [("Rotazione disabilitata", "Rotation disabled"), ("Rotazione abilitata", "Rotation enabled")],
    ),
    "VINCOLO": (
        "Zone della tavola in cui non si può lavorare: una riga VINCOLO per zona.",
        "Table zones where no machining is allowed: one VINCOLO line per zone.",
        [
            ("X inizio zona (mm)", "Zone X start (mm)"),
            ("Y inizio zona (mm)", "Zone Y start (mm)"),
            ("X fine zona (mm)", "Zone X end (mm)"),
            ("Y fine zona (mm)", "Zone Y end (mm)"),
        ],
    ),
    "PREMITORE": (
        "Premilamiera: una riga PREMITORE per ogni premitore.",
        "Hold-downs: one PREMITORE line per hold-down.",
        [
            ("Numero", "Number"),
            ("Dx (mm)", "Dx (mm)"),
            ("Dy (mm)", "Dy (mm)"),
            ("Diametro (mm)", "Diameter (mm)"),
            ("Colore", "Colour"),
        ],
    ),
    "RIPOSIZPNZAUTO": (
        "Riposizionamento delle pinze durante la punzonatura.",
        "Clamp repositioning while punching.",
        [("Riposizionamento manuale", "Manual repositioning"), ("Riposizionamento automatico", "Automatic repositioning")],
    ),
    "NOME-TABELLE": (
        "File delle tabelle tecnologiche della macchina (solo il nome).",
        "Technology table file of the machine (name only).",
        [("File delle tabelle", "Table file")],
    ),
    "CLASSE-TAB-EXT": (
        "Estensione dei file delle tabelle della classe macchina.",
        "Extension of the machine class table files.",
        [("Estensione", "Extension")],
    ),
    "TAB-UT": (
        "Tabella degli utensili (percorso completo).",
        "Tool table (full path).",
        [("File della tabella utensili", "Tool table file")],
    ),
    "PREFORIESPLOSI": (
        "Come vengono scritti i prefori.",
        "How pre-holes are written.",
        [("Prefori come macro", "Pre-holes as macros"), ("Prefori esplosi in singoli colpi", "Pre-holes as single hits")],
    ),
    "INGOMBROMINPINZE": (
        "Ingombro minimo delle pinze.",
        "Minimum clamp clearance.",
        [("Ingombro minimo X (mm)", "Minimum X clearance (mm)"), ("Ingombro minimo Y (mm)", "Minimum Y clearance (mm)")],
    ),
    "SOGLIARIPOSIZCONCESOIA": (
        "Soglia oltre la quale si riposiziona prima del taglio con la cesoia.",
        "Threshold beyond which the sheet is repositioned before shearing.",
        [("Soglia X (mm)", "X threshold (mm)"), ("Soglia Y (mm)", "Y threshold (mm)")],
    ),
    "TIPOCESOIA": (
        "Cesoia montata sulla macchina.",
        "Shear fitted to the machine.",
        [
            ("Tipo (0=nessuna 1=angolare 2=lineare)", "Type (0=none 1=angular 2=linear)"),
            ("Lunghezza lama (mm)", "Blade length (mm)"),
            ("Angolo lama (°)", "Blade angle (°)"),
        ],
    ),
    "ALTERNATIVETOOLS": (
        "Uso di utensili alternativi quando quello richiesto manca.",
        "Use of alternative tools when the requested one is missing.",
        [
            ("Nessun utensile alternativo", "No alternative tools"),
            ("Alternativi dalla torretta", "Alternatives from the turret"),
            ("Alternativi dalla tabella", "Alternatives from the table"),
        ],
    ),
    # ---- post-processor file, tab "PostProcessor" ----
    "PCBEGIN": (
        "Piano di contornatura: parametri di taglio per spessore e materiale, una colonna per riga.",
        "Contouring plan: cutting data by thickness and material, one column per line.",
        [
            ("Spessore (mm)", "Thickness (mm)"),
            ("Materiale", "Material"),
            ("Velocità (mm/min)", "Speed (mm/min)"),
            ("Potenza (W)", "Power (W)"),
            ("Frequenza (Hz)", "Frequency (Hz)"),
            ("Duty (%)", "Duty (%)"),
            ("Gas", "Gas"),
            ("Pressione (bar)", "Pressure (bar)"),
            ("Fuoco (mm)", "Focus (mm)"),
            ("Ugello (mm)", "Nozzle (mm)"),
            ("Distanza (mm)", "Stand-off (mm)"),
            ("Tempo di sfondamento (s)", "Piercing time (s)"),
            ("Rampa di sfondamento (1=sì)", "Piercing ramp (1=yes)"),
        ],
    ),
    "TOPFILEBEGIN": (
        "Testata del file: righe scritte all'inizio del programma. Prima colonna: chiave e numero di righe.",
        "File header: lines written at the start of the program. First column: key and number of lines.",
        [("Riga", "Line"), ("Valore", "Value")],
    ),
    "TOPMAINBEGIN": (
        "Testata del programma principale.",
        "Header of the main program.",
        [("Riga", "Line"), ("Valore", "Value")],
    ),
    "TOPSUBBEGIN": (
        "Testata di ogni sottoprogramma.",
        "Header of each subprogram.",
        [("Riga", "Line"), ("Valore", "Value")],
    ),
    "BOTTOMFILEBEGIN": (
        "Coda del file: righe scritte alla fine del programma.",
        "File footer: lines written at the end of the program.",
        [("Riga", "Line"), ("Valore", "Value")],
    ),
    "BOTTOMMAINBEGIN": (
        "Coda del programma principale.",
        "Footer of the main program.",
        [("Riga", "Line"), ("Valore", "Value")],
    ),
    "BOTTOMSUBBEGIN": (
        "Coda di ogni sottoprogramma.",
        "Footer of each subprogram.",
        [("Riga", "Line"), ("Valore", "Value")],
    ),
    "FEEDRAPIDABEGIN": (
        "Velocità di spostamento in rapido in base al peso della lamiera.",
        "Rapid traverse speed by sheet weight.",
        [
            ("Peso massimo lamiera (kg)", "Maximum sheet weight (kg)"),
            ("Rapido X (mm/min)", "Rapid X (mm/min)"),
            ("Rapido Y (mm/min)", "Rapid Y (mm/min)"),
            ("Accelerazione (%)", "Acceleration (%)"),
        ],
    ),
    "UNITATEMPI": (
        "Unità di misura dei tempi scritti nel programma.",
        "Unit of the times written into the program.",
        [("Unità (1=secondi, 1000=millesimi)", "Unit (1=seconds, 1000=milliseconds)")],
    ),
    "PRECISION": (
        "Numero di decimali delle coordinate.",
        "Number of decimals of the coordinates.",
        [("Decimali", "Decimals")],
    ),
    "YNSTEP": (
        "Numerazione dei blocchi del programma.",
        "Block numbering of the program.",
        [("Senza numerazione", "No numbering"), ("Blocchi numerati (N)", "Numbered blocks (N)")],
    ),
    "BLOCKSTEP": (
        "Passo della numerazione dei blocchi.",
        "Step of the block numbering.",
        [("Passo", "Step")],
    ),
    "BEGINSTEP": (
        "Primo numero di blocco.",
        "First block number.",
        [("Primo numero", "First number")],
    ),
    "SINOSOTTOPROGRAMMI": (
        "Scrittura dei sottoprogrammi.",
        "How subprograms are written.",
        [
            ("Nessun sottoprogramma", "No subprograms"),
            ("Sottoprogrammi nello stesso file", "Subprograms in the same file"),
            ("Sottoprogrammi in file separati", "Subprograms in separate files"),
        ],
    ),
    "INVERTXY": (
        "Scambio degli assi X e Y.",
        "Swap of the X and Y axes.",
        [("Assi normali", "Normal axes"), ("Assi X e Y scambiati", "X and Y swapped")],
    ),
    "INVERTKERF": (
        "Verso della compensazione del raggio.",
        "Side of the radius compensation.",
        [("Compensazione normale", "Normal compensation"), ("Compensazione invertita", "Inverted compensation")],
    ),
    "FLG2G3": (
        "Scrittura degli archi.",
        "How arcs are written.",
        [("Archi spezzati in segmenti", "Arcs as line segments"), ("Archi con G2/G3", "Arcs with G2/G3")],
    ),
    "SPEZZACERCHIO": (
        "Scrittura dei cerchi completi.",
        "How full circles are written.",
        [("Cerchi interi", "Whole circles"), ("Cerchi in due semicerchi", "Circles as two half circles")],
    ),
    "PATHCN": (
        "Cartella in cui vengono scritti i programmi C.N.",
        "Folder where the NC programs are written.",
        [("Cartella dei programmi C.N.", "NC program folder")],
    ),
    "FILEEXT": (
        "Estensione del file di uscita.",
        "Extension of the output file.",
        [("Estensione", "Extension")],
    ),
    "PATHPIERCING": (
        "Cartella dei programmi di sfondamento.",
        "Folder of the piercing programs.",
        [("Cartella di sfondamento", "Piercing folder")],
    ),
    "NUMPARTPROG": (
        "Numero del part program proposto.",
        "Proposed part program number.",
        [("Numero", "Number")],
    ),
    "FLAGSUBOT": (
        "Raggruppamento dei sottoprogrammi.",
        "Grouping of the subprograms.",
        [("Per lamiera", "By sheet"), ("Per utensile", "By tool")],
    ),
    "CHANNEL": (
        "Canale del controllo numerico.",
        "Channel of the numerical control.",
        [("Canale 1", "Channel 1"), ("Canale 2", "Channel 2")],
    ),
    "PREFORI": (
        "Esecuzione dei prefori.",
        "Pre-holes.",
        [("Prefori disattivati", "Pre-holes off"), ("Prefori attivi", "Pre-holes on")],
    ),
    "ATTACCO-OPER500": (
        "Attacco sui profili per il controllo OPER500.",
        "Lead-in on profiles for the OPER500 control.",
        [("Lunghezza attacco (mm)", "Lead-in length (mm)"), ("Angolo attacco (°)", "Lead-in angle (°)")],
    ),
    "INGRESSOLINEARE": (
        "Tipo di ingresso sui profili.",
        "Type of lead-in on profiles.",
        [
            ("Nessun ingresso", "No lead-in"),
            ("Ingresso lineare", "Linear lead-in"),
            ("Ingresso ad arco", "Arc lead-in"),
            ("Ingresso lineare + arco", "Linear + arc lead-in"),
            ("Ingresso tangente", "Tangent lead-in"),
            ("Ingresso dal centro del foro", "Lead-in from the hole centre"),
        ],
    ),
    "%INGRESSOLINEARE": (
        "Lunghezza dell'ingresso lineare in percentuale.",
        "Length of the linear lead-in as a percentage.",
        [("Percentuale (%)", "Percentage (%)")],
    ),
    "SETMULTITOOL": (
        "Multitool montati: una riga SETMULTITOOL per ogni multitool.",
        "Fitted multitools: one SETMULTITOOL line per multitool.",
        [
            ("Numero multitool", "Multitool number"),
            ("Posizione in torretta", "Turret position"),
            ("Codice M di partenza", "Start M code"),
            ("Codice M di arrivo", "End M code"),
        ],
    ),
    "RALLENTAMENTOENTI": (
        "Rallentamento all'inizio e alla fine degli enti.",
        "Slow-down at the start and end of entities.",
        [
            ("Abilita (1=sì)", "Enabled (1=yes)"),
            ("Lunghezza inizio ente (mm)", "Entity start length (mm)"),
            ("Lunghezza fine ente (mm)", "Entity end length (mm)"),
            ("Lunghezza fine ultimo ente (mm)", "Last entity end length (mm)"),
            ("Lunghezza inizio profilo aperto (mm)", "Open profile start length (mm)"),
            ("Riduzione (%)", "Reduction (%)"),
            ("Numero di divisioni", "Number of divisions"),
        ],
    ),
    "SHOWPARTPROGRAM": (
        "Visualizzazione del programma al termine del post-processor.",
        "Show the program when the post-processor ends.",
        [("Non mostrare", "Do not show"), ("Mostra il programma", "Show the program")],
    ),
    "EDITORFILE": (
        "Programma usato per aprire i programmi C.N.",
        "Program used to open the NC programs.",
        [("Editor", "Editor")],
    ),
    "FILEBMP": (
        "Immagine della macchina mostrata dal post-processor.",
        "Machine picture shown by the post-processor.",
        [("File immagine", "Picture file")],
    ),
    "CUSTOMPAR": (
        "File di personalizzazione del cliente, compreso di estensione .INI.",
        "Customer personalisation file, with its .INI extension.",
        [("File di personalizzazione", "Personalisation file")],
    ),
    "COMMENTI": (
        "Commenti nel programma C.N.",
        "Comments in the NC program.",
        [("Commenti (0=no, 1=sì)", "Comments (0=no, 1=yes)")],
    ),
    "TUTTIPREF": (
        "Profili su cui si esegue il preforo.",
        "Profiles that get a pre-hole.",
        [("Solo profili interni", "Inner profiles only"), ("Tutti i profili", "All profiles")],
    ),
    # ---- parameters of the custom buttons ----
    "TOPNUMER": (
        "Numero massimo dei programmi: dopo questo si ricomincia da 1.",
        "Highest program number: after it numbering starts again at 1.",
        [("Numero massimo", "Highest number")],
    ),
    "SEQMAINSUB": (
        "Ordine del programma principale e dei sottoprogrammi.",
        "Order of the main program and the subprograms.",
        [("Prima il principale", "Main program first"), ("Prima i sottoprogrammi", "Subprograms first")],
    ),
    "PATHSOLONUMERI": (
        "Cartella dei programmi C.N. precompilati.",
        "Folder of the precompiled NC programs.",
        [("Cartella", "Folder")],
    ),
    "PATHTABPROD": (
        "Cartella delle tabelle di produzione.",
        "Folder of the production tables.",
        [("Cartella", "Folder")],
    ),
    "ESTENSIONESUB": (
        "Estensione dei file dei sottoprogrammi.",
        "Extension of the subprogram files.",
        [("Estensione", "Extension")],
    ),
    "DATASUB": (
        "File dei dati dei sottoprogrammi (solo il nome).",
        "Subprogram data file (name only).",
        [("File", "File")],
    ),
    "FERMAMACCHINA": (
        "Fine del programma: con 0 non viene scritto M30.",
        "End of program: with 0 no M30 is written.",
        [("Senza M30", "Without M30"), ("Con M30", "With M30")],
    ),
    "NUMEROZERIINCODA": (
        "Numero di zeri decimali fissi.",
        "Number of fixed decimal zeros.",
        [("Zeri", "Zeros")],
    ),
    "NOMEUTENTE": (
        "Nome scritto nell'intestazione del programma.",
        "Name written into the program header.",
        [("Nome", "Name")],
    ),
    "SOFT-VERS": (
        "Versione del software del controllo numerico.",
        "Software version of the numerical control.",
        [("Versione", "Version")],
    ),
    "MAXPAR": (
        "Numero massimo di parametri letti dal file di personalizzazione.",
        "Highest number of parameters read from the personalisation file.",
        [("Numero massimo", "Highest number"), ("Riservato", "Reserved")],
    ),
    "3": (
        "Velocità di avvicinamento dello scaricatore.",
        "Approach speed of the unloader.",
        [("Velocità (mm/s)", "Speed (mm/s)"), ("Rampa (1=sì)", "Ramp (1=yes)")],
    ),
    # ---- geometry rules ----
    "REGOLEGEOMETRIA": (
        "Regole con cui il modulo di geometria assegna le lavorazioni alle entità del disegno. Doppio clic sul colore per sceglierlo.",
        "Rules by which the geometry module assigns machinings to the drawing's entities. Double-click the colour to choose it.",
        [
            ("Tipo di entità", "Entity type"),
            ("Dimensione minima (mm)", "Minimum size (mm)"),
            ("Dimensione massima (mm)", "Maximum size (mm)"),
            ("Colore", "Colour"),
            ("Lavorazione", "Machining"),
            ("Priorità alla dimensione", "Size first"),
            ("Priorità al colore", "Colour first"),
        ],
    ),
}

# Custom buttons of the "Personalizzazioni" tab: number -> (name, kind word, fields, file).
# Number 5 has no section and 12 an empty name: both read "Not Used".
PULSANTI = {
    0: ("TOPNUMER", "NUMERICO", "2", "TXT"),
    1: ("SEQMAINSUB", "OPZIONI", "2", "TXT"),
    2: ("PATHSOLONUMERI", "FOLDERBSLASH", "2", "TXT"),
    3: ("ESTENSIONESUB", "STRINGA", "2", "TXT"),
    4: ("DATASUB", "FILE", "2", "TXT"),
    6: ("CUSTOMPARMAXPAR", "NUMERICO", "3", "INI"),
    7: ("CUSTOMPAR3", "NUMERICO", "3", "INI"),
    8: ("FERMAMACCHINA", "SCELTA", "2", "TXT"),
    9: ("NUMEROZERIINCODA", " numerico ", "2", "TXT"),
    10: ("PATHTABPROD", "FOLDER", "2", "TXT"),
    12: ("", "NUMERICO", "2", "TXT"),
    20: ("SOFT-VERS", "STRINGA", "2", "TXT"),
}

CALCOLO_TEMPI = {
    "ITA": ("Tipo calcolo tempi", "Calcolo tempi unificato", "Nuovo calcolo tempi",
            "Calcolo tempi classico", "Azzera le impostazioni della macchina"),
    "ENG": ("Time calculation", "Unified time calculation", "New time calculation",
            "Classic time calculation", "Reset the machine's settings"),
}


def settings_lines():
    out = [
        "; Impostazioni del configuratore macchine Vantor",
        "; Le descrizioni dei parametri sono nelle sezioni <PARAMETRO>_ITA e <PARAMETRO>_ENG",
        "[VERSIONI]",
        "ORBA-Vantor=8.16",
        "",
        "[CONFIGURA]",
        "APPLICATION=",
        "",
    ]
    for lingua, idx in (("ITA", 0), ("ENG", 1)):
        for nome, (ita, eng, capt) in DESCRIZIONI.items():
            out.append("[%s_%s]" % (nome, lingua))
            out.append("DESGENERALE=" + (ita, eng)[idx])
            for i, pair in enumerate(capt):
                out.append("DESPARAMETRO_%02d=%s" % (i, pair[idx]))
            out.append("")
    for n in sorted(PULSANTI):
        nome, tipo, valori, file = PULSANTI[n]
        out += [
            "[PARAMETRO%d]" % n,
            "NOMEPARAMETRO=" + nome,
            "TIPOPARAMETRO=" + tipo,
            "NUMVALORI=" + valori,
            "TIPOFILE=" + file,
            "",
        ]
    for lingua, testi in CALCOLO_TEMPI.items():
        out += ["[FORMCALCOLOTEMPI_%s]" % lingua]
        out += ["%s=%s" % kv for kv in zip(("DESCRIZIONE", "OPTION0", "OPTION1", "OPTION2", "COMMAND"), testi)]
        out.append("")
    return out


# --------------------------------------------------------------------------------------------
# Machine files (MAC\)
# --------------------------------------------------------------------------------------------

TORRETTA_FILA_1 = (
    ["12:1:A_"] * 4 + ["31:2:B_"] * 3 + ["31:2:BR"] + ["50:3:C_"] * 2 + ["50:3:CR"] + ["88:4:D_"] * 2
    + [""] + ["12:1:A_"] * 5 + ["31:2:B_"] * 2 + ["114:5:E_"] + ["0:1:A"] + ["", ""]
)
# The last station of the last row holds a tool: the turret editor adds a row only after a row
# whose last station is filled.
TORRETTA_FILA_2 = (
    ["12:1:A_"] * 6 + ["31:2:BR"] * 2 + ["50:3:C_"] * 3 + [""] * 4 + ["24:1:A_"] * 5 + ["76:4:DR"]
    + ["88:4:D_"] * 2 + ["", "114:5:E_"]
)

PUNZONATRICE = """
' ================================================================
' PUNZONATRICE.MAC - punzonatrice a torretta 1250 x 2500
' Configurazione della macchina per il CAM Tarvo.
' Attenzione: il post-processor legge questo file a ogni esecuzione,
' non cambiare i valori se non si è sicuri del loro significato.
' ================================================================

DESCRIZIONE|Punzonatrice a torretta 1250x2500 - reparto 2
' File dei parametri del post-processor
TXTPOST-PROCESSOR|PPRPUNZ.TXT
' Programma del post-processor
POST-PROCESSOR|PPRPUNZ.EXE
MATRICOLA|PZ-2041-B 'numero di matricola: riga non gestita dal configuratore

%HCOPY|1
%PASSOMIN|0.5
TIPOTORRETTA|1
BANCALE|0|0|2500|1250 'area utile del bancale
SWNOLIMITI|0
' Posizione dello zero: 0 = in basso a sinistra
POSZERO|0
CARICAMENTO|1
CENTRACARICAMENTO|0
ROTAZIONELAMIERA|1
RIFILI|5|5|10|10
TIPOKERF|1
GESTSUB|2
VERSOPRF|0|1

' --- Cartelle e file ---
ICONCLFILEPATH|C:\\TARVO\\CLFILE\\ICONE
CLFILEPATH|C:\\TARVO\\CLFILE\\PUNZ
TORRETTA-PATH|C:\\TARVO\\TORRETTE
REPORT|REPPUNZ.RPT
REPORT-PATH|C:\\TARVO\\REPORT
NOME-TABELLE|TABPUNZ.TAB
CLASSE-TAB|PUNZ|1
CLASSE-TAB-EXT|PNZ
TAB-UT|C:\\TARVO\\TABELLE\\UTENSILI.DB

' --- Condizioni utensile ---
' Il quarto valore di CONDIZIONI è il numero di righe SCELTACOND
CONDIZIONI|3|1|1|2|0
SCELTACOND|1|0|3|1|0 'lamiere sottili
SCELTACOND|2|3|6|2|1
COND_UTE|1|0|3|1|0
COND_UTE|2|3|6|1|1
LAVORAZIONIICONAPERANGOLO|1

' --- Teste ---
' Una riga per testa: numero, offset X, offset Y, tipo, diametro max, colpi/min, abilitata
TESTA|1|0|0|0|114|900|1
TESTA|2|250.5|0|3|20|300|1 'marcatore
TESTA|3|-180|35|0|31|600|0
DIAMETROTESTA|114
STATITESTA|2
RESETTESTAALTA|1
SPAZIOALZOTESTA|2.5

' --- Botole e scarico ---
BOTOLA|1|1800|0|2100|300|300|300|15|70|71|0
BOTOLA|2|2200|0|2500|600|600|600|40|72|73|1 'botola grande, usata per gli sfridi
CONDIZIONISCARICO|1|0
SCAR-CENTRO-BOT|1
SCARICOBT|1|0
SCARICOLIMIT|1|0|0|500|500|25
SCARICOMANUALE|0
SCARICOPNZ|1
CONTROLLOSCARICO|1

' --- Pinze ---
' Numero, larghezza, profondità, zona morta X e Y, distanza minima
PINZE|3|80|25|100|30|200 'pinze pneumatiche
PINZEUP|1
MINDISTANZAPINZE|200
INGOMBROMINPINZE|120|40
RIPOSIZPNZAUTO|1
' Una riga per pinza: n. pinza, n. limite, Dx-, Dx+, Dy, tipo torretta, offset tavola,
' posizione X, posizione minima e massima X, riposizionabile
BEGINPINZE
1|1|-40|40|0|1|0|300|100|1100|1
2|1|-40|40|0|1|0|900|100|1100|1
3|2|-40|40|0|1|0|1500|700|2200|1
ENDPINZE

' --- Torretta ---
' Due file di 25 stazioni: diametro:gruppo:classe, R = stazione autoindex.
' La priorità è l'ultimo valore della riga TORRETTA-UT.
TORRETTA-UT|2|1
{fila1}
{fila2}
TORRETTALIMIT|1|1|0|2500|0|1250
TORRETTALIMIT|2|2|50|2450|35|1250
CAMBIOUT|1|0|0|5
TEMPOCAMBIOUT|2.5
TEMPOCOLPOPUNZONE|0.12
TEMPORIPOSIZIONAMENTO|4
SOVRASTIMATEMPI|10,5
DTORUGUALEDUT|1
DISPDELTAMATR|0
LISTACOMPLETAUT|1
CTRLUTPNZ|1
ORDINAPUNZONI|1
ORDINAMENTO|2
SEMIROTANTE|0

' --- Zone vincolate e premitori ---
VINCOLO|0|0|60|1250|0
VINCOLO|2440|0|2500|80
PREMITORE|1|0|0|30|255
PREMITORE|2|120|0|30|65280

' --- Cesoia ---
CESOIA|1|2500|0|90|0
TIPOCESOIA|1|500|90
SOGLIARIPOSIZCONCESOIA|1200|600

' --- Varie ---
PREFORIESPLOSI|0
CUTPUNCH|0
MACRORIPETIZIONE|1
MAN-VER-RIP-MICRO|1
RICALCOLOPASSO|1
GESTMULTIPLO|1
SVMULTIPLO|0
CALLSUBMULTG92|0
BLOCCAMEMORIA|0
NOCHKLOADSHEET|0
FMAXVENTOSA|0
UTIL_VECCHI_ATTACCHI|0
POSHOME|0
SHADE|0|0|0|0
"""

LASER1 = """
' LASER1.MAC - laser CO2 3 kW, piano 1500 x 3000
' Il nome del file TXT è scritto senza estensione: il configuratore aggiunge .TXT
DESCRIZIONE|Laser CO2 3kW 1500x3000
TXTPOST-PROCESSOR|LASER
POST-PROCESSOR|PPRLASER
BANCALE|0|0|3000|1500

' Testa di taglio
TESTA|1|0|0|1|0|0|1
DIAMETROTESTA|0
POSZERO|2
CARICAMENTO|0
CENTRACARICAMENTO|1
RIFILI|10|10|10|10
TIPOKERF|2 'compensazione sul controllo
GESTSUB|1
VERSOPRF|1|0
CUTTERDIA|0.2
FLATTACCO32|0

CLFILEPATH|C:\\TARVO\\CLFILE\\LASER
REPORT|REPLASER.RPT
REPORT-PATH|C:\\TARVO\\REPORT

' --- Tecnologia ---
TECNOLOGIA|1
TECNOTAB|1
LASERTAB|CO2|3000
CLASSE-TAB|LASER|3
' Tabelle di taglio: spessore, materiale, velocità, potenza, frequenza, duty, gas, pressione
LINE-TAB|1|1|3500|2000|5000|80|1|0.6
LINE-TAB|2|1|2800|2500|3000|90|1|0.6
LINE-TAB|3|1|1900|3000|2000|100|1|0.5
' Sfondamento: spessore, materiale, tempo, potenza, frequenza, duty, gas, pressione
LINE-PIERC|1|1|0.3|1500|500|50|1|1.2
LINE-PIERC|3|1|1.2|3000|200|60|1|1.0
TABTECNOID|1|2|3|0|0|0|0|0|0|0

VINCOLO|0|0|30|1500
SHADE|0|0|0|0
SOVRASTIMATEMPI|5
TEMPORIPOSIZIONAMENTO|0
"""

PLASMA = """
' PLASMA.MAC - plasma a due torce, piano 2000 x 6000
' Le due torce lavorano in parallelo: la seconda è a 1000 mm in Y.
DESCRIZIONE|Plasma 2 torce 2000x6000
TXTPOST-PROCESSOR|PLASMA.TXT
POST-PROCESSOR|PPRPLASMA.EXE
BANCALE|0|0|6000|2000

TESTA|1|0|0|2|0|0|1
TESTA|2|0|1000|2|0|0|1 'seconda torcia
FLCANNELLI|2|1000|0
DIAMETROTESTA|0
SPAZIOALZOTESTA|5
POSZERO|1
CARICAMENTO|0
RIFILI|15|15|15|15
TIPOKERF|1
VERSOPRF|0|1

' Tabelle del plasma
TABELLEPLASMA|1
SELEZ-TAB|PLASMA130
TECNOLOGIA|1
CLFILEPATH|C:\\TARVO\\CLFILE\\PLASMA
REPORT|REPPLASMA.RPT
REPORT-PATH|C:\\TARVO\\REPORT

' Zone di scarico: numero, X min, Y min, X max, Y max, peso max
SCARICOLIMIT|1|0|0|6000|2000|500

SOVRASTIMATEMPI|15
TEMPORIPOSIZIONAMENTO|0
"""


# --------------------------------------------------------------------------------------------
# Post-processor files (TXT)
# --------------------------------------------------------------------------------------------

PPRPUNZ_TXT = """
' ================================================================
' PPRPUNZ.TXT - parametri del post-processor per punzonatrice
' Controllo numerico Fanuc 16i-P
' Le righe TOP...BEGIN / BOTTOM...BEGIN sono copiate così come sono nel programma.
' ================================================================

' Versione del software del controllo
SOFT-VERS|16i-P 3.20
' File di personalizzazione del cliente
CUSTOMPAR|PUNZ_CLIENTE.INI
FILEEXT|NC
PATHCN|C:\\TARVO\\CN\\PUNZ\\
PATHSOLONUMERI|C:\\TARVO\\CN\\PUNZ\\NUMERI\\
PATHTABPROD|C:\\TARVO\\TABPROD
ESTENSIONESUB|SUB
DATASUB|SUBPUNZ.DAT
NUMPARTPROG|1000
NOMEUTENTE|Ufficio tecnico
NOTXTTEST
EDITORFILE|C:\\WINDOWS\\NOTEPAD.EXE 'editor per la revisione dei programmi
FILEBMP|C:\\TARVO\\IMMAGINI\\PUNZONATRICE.BMP
DATAREVISIONE|12/03/2021 'riga non gestita dal configuratore

' --- Numerazione e formato ---
YNSTEP|1
BEGINSTEP|10
BLOCKSTEP|10
TOPNUMER|9999
NUMEROZERIINCODA|3
PRECISION|3
UNITATEMPI|1000 'tempi in millesimi di secondo
COMMENTI|1
INVERTXY|0
INVERTKERF|0
FLG2G3|1
SPEZZACERCHIO|0
ABSOLROTATE|0

' --- Sottoprogrammi ---
SINOSOTTOPROGRAMMI|1
SEQMAINSUB|0
FLAGSUBOT|0
STARTSUBPUNCH|100
SUBSTARTNUM|1
MAXINSTRSUB|500|50
CHANNEL|0

' --- Fine programma ---
' Con 0 non viene scritto M30 alla fine del programma
FERMAMACCHINA|1
CONTAPEZZI|1
FUNCTION90|0

' --- Punzonatura ---
MACROPUNZONE|1
PREFORI|0
TUTTIPREF|0
ATTACCO-OPER500|5|45
MAXATTACCOPUNCH|3
MINSPSPNZ|0.8
C0PUNZONATA|0
RITARDORODITURA|0
LIMITEPASSOM29|10
LIMITEPASSOG68|25
FLCAVA|1|0
CNTRG|-1

' --- Pinze e riposizionamenti ---
OFFSETPINZE|0
SPOSTAMENTOPINZE|600
OFFSETSCAVALCAMENTOPINZE|20
RIPGRIPX|1
RIPGRIPY|0
LUNGGRIP|80
TRUMAGRIP|0|0|0
OFFSETSCARICO|0
OFFSETSCARICOBOTOLA|5
LIMITESCARICO|500

' --- Lubrificazione ---
FLLUBRIFICANTE|1
NCOLPILUBRIFICA|500
NATTIVITALUBRIF|2

' --- Torretta e multitool ---
TORRETTAROT1|11
TORRETTAROT2|15
TORRETTAROT3|0
TORRETTAROT4|0
GESTIONEMULTIPLO|1
INDMULTI|0
SOMMASEIALMTOOL|0
CAMBIOUTENSILE|1
LBL_UTENSILE|0
' Multitool: numero, posizione in torretta, M di partenza, M di arrivo
SETMULTITOOL|1|5|51|52 'multitool a 8 stazioni
SETMULTITOOL|2|15|53|54

' --- Campo di lavoro ---
CAMPOX|2500
CAMPOY|1250
XHOME|0
YHOME|0
POSZEROX|0
POSZEROY|0
ACCELLRAPIDA|100

' Velocità in rapido in base al peso: peso max, rapido X, rapido Y, accelerazione
FEEDRAPIDABEGIN
100|100000|80000|100
300|80000|60000|80
600|50000|40000|60
FEEDRAPIDAEND

' Fori di centraggio: numero, X, Y, diametro
COORDFORI
1|50|50|8
2|2450|50|8
3|50|1200|8
ENDCOORD

' --- Testate e code del programma ---
TOPFILEBEGIN|4
%|
O<NUMPRG>|
(<NOMEPRG> - <DATA>)|
G90 G71 G40|
TOPFILEEND
BOTTOMFILEBEGIN|2
M30|
%|
BOTTOMFILEEND
TOPMAINBEGIN|2
(PROGRAMMA PRINCIPALE)|
G92 X<CAMPOX> Y<CAMPOY>|
TOPMAINEND
BOTTOMMAINBEGIN|1
G28 U0 V0|
BOTTOMMAINEND
TOPSUBBEGIN|1
O<NUMSUB>|
TOPSUBEND
BOTTOMSUBBEGIN|1
M99|
BOTTOMSUBEND
' Programmi intermedi (CL-FILE agganciati)
TOPMIDFILEBEGIN|1
(CL-FILE AGGANCIATO <NUMCL>)|
TOPMIDFILEEND
BOTTOMMIDFILEBEGIN|1
M01|
BOTTOMMIDFILEEND
"""

LASER_TXT = """
' ================================================================
' LASER.TXT - parametri del post-processor PPRLASER
' Laser CO2 3 kW con controllo Siemens 840D
' ================================================================

SOFT-VERS|840D 7.5
CUSTOMPAR|LASER_CLIENTE.INI
FILEEXT|MPF
PATHCN|C:\\TARVO\\CN\\LASER\\
' Cartella dei programmi di sfondamento (piercing)
PATHPIERCING|C:\\TARVO\\CN\\LASER\\PIERCING\\
FILEBMP|C:\\TARVO\\IMMAGINI\\LASER.BMP
NUMPARTPROG|2000
SHOWPARTPROGRAM|1

YNSTEP|0
BEGINSTEP|1
BLOCKSTEP|1
TOPNUMER|999
PRECISION|3
UNITATEMPI|1
COMMENTI|0
INVERTXY|1 'asse X lungo il lato corto
INVERTKERF|0
FLG2G3|1
SPEZZACERCHIO|1
SINOSOTTOPROGRAMMI|0
FLAGSUBOT|0
CHANNEL|1
FERMAMACCHINA|1

' --- Sorgente laser ---
TIPOLASER|1
POWMAX|3000
POWMIN|200
FREQMAX|5000
FREQMIN|100
DUTYMAX|100
DUTYMIN|10
MODULAZIONE|1
SHUTTER|1
SHUTTERFINE|0
RITARDOTAGLIO|0.2
GAS-FB|1
PRESSGAS-FB|0.6
POTLASER-FB|2000
VEL-FB|3500

' --- Sensore di altezza ---
SENSORE|1
CORSASENSORE|10
VELOCITASENS|2000
STANDOFFSENS|1
INISENSOR|1
APPROCCIOSENSORE|5

' --- Ingressi e rallentamenti ---
' Ingresso: 1 = lineare; la lunghezza è in percentuale
INGRESSOLINEARE|1
%INGRESSOLINEARE|30
RALLENTAMENTOENTI|1|2|2|3|1|50|4
ANGOLORALLENTAMENTO|30
RAGGIORALLENTAMENTO|5
LUNGHEZZARALLENTAMENTO|3
PREFORI|1
TUTTIPREF|0
POSIZIONEPREFORO|1
RAGGIOPREFORO|1.5
MICROGIUNZIONI|1|0.5 'riga non gestita dal configuratore

CAMPOX|3000
CAMPOY|1500

' Piano di contornatura: spessore, materiale, velocità, potenza, frequenza, duty, gas,
' pressione, fuoco, ugello, distanza, tempo di sfondamento, rampa
PCBEGIN
1|FE|3500|2000|5000|80|O2|0.6|0|1.5|1|0.3|1
3|FE|2800|2500|3000|90|O2|0.6|-1|1.5|1|0.8|1
5|INOX|1400|3000|2000|100|N2|14|-2.5|2|0.8|1.2|0
PCEND

' Velocità sui profili piccoli: area massima (mm²), velocità (%)
TABAREAPRFBEGIN
100|50
1000|80
10000|100
TABAREAPRFEND

TOPFILEBEGIN|3
%_N_<NUMPRG>_MPF|
; <NOMEPRG>|
G90 G71|
TOPFILEEND
BOTTOMFILEBEGIN|1
M30|
BOTTOMFILEEND
TOPMAINBEGIN|1
G500|
TOPMAINEND
BOTTOMMAINBEGIN|1
G0 X0 Y0|
BOTTOMMAINEND
"""

PLASMA_TXT = """
' PLASMA.TXT - parametri del post-processor PPRPLASMA
' Plasma Hypertherm HPR130 su controllo Esa S630
SOFT-VERS|S630
CUSTOMPAR|PLASMA_CLIENTE.INI
FILEEXT|CNC
PATHCN|C:\\TARVO\\CN\\PLASMA\\

YNSTEP|1
BEGINSTEP|1
BLOCKSTEP|1
' Precisione: la riga compare due volte, il post-processor usa l'ultima
PRECISION|2
UNITATEMPI|1
COMMENTI|1
INVERTXY|0
INVERTKERF|1
FLG2G3|1
SPEZZACERCHIO|1
PRECISION|1

' --- Torce ---
TIPOTORCIA|2
RITARDOARCO|0.5
RICOSSPLASMA|1
PASSPERPLASMA|0
UTPRIMAPLASMA|0
NOP5XKERFPLASMA|0
TRACCIATURAMULTICANNELLO|1
TEMPO-ACCENSIONE|0.8
ALTEZZASICUR|15
INGRESSOLINEARE|2
%INGRESSOLINEARE|25

' Dati del plasma: spessore, corrente (A), velocità (mm/min), altezza (mm)
DATAPLASMABEGIN
3|45|3200|3.0
6|80|2600|3.2
10|130|1900|3.5
DATAPLASMAEND

TOPFILEBEGIN|2
%|
(<NOMEPRG>)|
TOPFILEEND
BOTTOMFILEBEGIN|1
M30|
BOTTOMFILEEND
"""


# --------------------------------------------------------------------------------------------
# Personalisation files (INI): MAXPAR and numbered keys, "=" between the values
# --------------------------------------------------------------------------------------------

PUNZ_CLIENTE = """
' Personalizzazioni del cliente: Officina Meccanica Rossi S.r.l.
' I parametri oltre MAXPAR non vengono letti dal post-processor.
MAXPAR=12=0
1=1=0
2=0=0 'nessuna pausa al cambio utensile
' Velocità dello scaricatore: il secondo valore attiva la rampa
3=250=1
4=12000=0
5=0=0

7=1=0|abilita lo scarico sulla botola
9=2=5
10=0=1
12=30=60
DATAAGGIORNAMENTO=15/03/2021 'riga non gestita dal configuratore
"""

LASER_CLIENTE = """
' Personalizzazioni del cliente per il laser
' Modificate da: assistenza tecnica, visita del 02/2022 (è stata aggiunta la 8)
MAXPAR=10=0
1=1=1
2=5=0
3=120=0
8=1=0|tempo di attesa dopo lo sfondamento
"""

PLASMA_CLIENTE = """
' Personalizzazioni del cliente per il plasma (più tentativi di accensione)
MAXPAR=5=0
1=0=0
2=3=1 'numero di tentativi di accensione
"""


# --------------------------------------------------------------------------------------------
# Description files of the post-processors (only their presence matters to the configurator)
# --------------------------------------------------------------------------------------------

DESCRIZIONE_PPRPUNZ = """
[PPRPUNZ]
DESCRIZIONE=Post-processor per punzonatrici a torretta con controllo Fanuc
VERSIONE=3.20
CONTROLLO=Fanuc 16i-P
NOTE=Gestisce multitool, riposizionamenti e scarico sulle botole; è richiesto il file PPRPUNZ.TXT
"""

DESCRIZIONE_PPRLASER = """
[PPRLASER]
DESCRIZIONE=Post-processor per laser CO2 con controllo Siemens 840D
VERSIONE=2.7
CONTROLLO=Siemens 840D
NOTE=Il piano di contornatura è letto dalle righe PCBEGIN ... PCEND del file LASER.TXT
"""


# --------------------------------------------------------------------------------------------
# Menu files of the sibling programs
# --------------------------------------------------------------------------------------------

MENU_BRISEL = """
[MENU]
VOCI=5
VOCE1=&File
VOCE2=&Modifica
VOCE3=&Geometria
VOCE4=&Visualizza
VOCE5=&Proprietà
[BARRA]
POSIZIONE=0
VISIBILE=1
"""

MENU_TARVO = """
[MENU]
VOCI=6
VOCE1=&File
VOCE2=&Lamiere
VOCE3=&Nesting
VOCE4=&Tecnologia
VOCE5=&Utilità
VOCE6=&Aiuto
[BARRA]
POSIZIONE=1
VISIBILE=1
"""

MENU_NESTING = """
[MENU]
VOCI=4
VOCE1=&Nesting automatico
VOCE2=Nesting &manuale
VOCE3=&Opzioni di disposizione
VOCE4=&Proprietà del nesting
"""


# --------------------------------------------------------------------------------------------
# The system folder: INI files of the suite's sibling programs
# --------------------------------------------------------------------------------------------

# The technology program: one section per machine; the three demo machines use the three ways of
# computing times (unified, new, classic). VECCHIA is a machine no longer installed.
VELTRA_INI = """
; Veltra - impostazioni del modulo tecnologico
[GENERALE]
Lingua=ITA
UnitàMisura=mm
[PUNZONATRICE]
UnifiedTimeCalc=1
NuoviTempi=1
VelocitàRiposizionamento=80
[LASER1]
UnifiedTimeCalc=0
NuoviTempi=1
PotenzaMassima=4000
[PLASMA]
UnifiedTimeCalc=0
NuoviTempi=0
[VECCHIA]
NuoviTempi=0
"""

# The positioning program: the placement of its main window, and other settings to keep.
DORSEN_INI = """
; Dorsen - posizionatore
[BASEFORM]
WindowState=0
Top=1200
Left=800
Height=7200
Width=9600
BarraStrumenti=1
[OPZIONI]
UltimoFile=C:\\TARVO\\CN\\PEZZO1.CN
Unità=mm
"""


# --------------------------------------------------------------------------------------------


def write_all():
    DEMO.mkdir(parents=True, exist_ok=True)
    write_cnf()
    write_lines("ORBA-VANTOR.INI", settings_lines())
    write_text("ORBA-VANTOR_PPRPUNZ.INI", DESCRIZIONE_PPRPUNZ)
    write_text("ORBA-VANTOR_PPRLASER.INI", DESCRIZIONE_PPRLASER)

    punz = PUNZONATRICE.replace("{fila1}", stations(TORRETTA_FILA_1))
    punz = punz.replace("{fila2}", stations(TORRETTA_FILA_2))
    write_text("MAC/PUNZONATRICE.MAC", punz)
    write_text("MAC/LASER1.MAC", LASER1)
    write_text("MAC/PLASMA.MAC", PLASMA)

    write_text("PPRPUNZ.TXT", PPRPUNZ_TXT)
    write_text("LASER.TXT", LASER_TXT)
    write_text("PLASMA.TXT", PLASMA_TXT)

    write_text("PUNZ_CLIENTE.INI", PUNZ_CLIENTE)
    write_text("LASER_CLIENTE.INI", LASER_CLIENTE)
    write_text("PLASMA_CLIENTE.INI", PLASMA_CLIENTE)

    write_text("Brisel.mnu", MENU_BRISEL)
    write_text("Tarvo.mnu", MENU_TARVO)
    write_text("Nesting.mnu", MENU_NESTING)

    SYSTEM.mkdir(parents=True, exist_ok=True)
    write_text("VELTRA.INI", VELTRA_INI, SYSTEM)
    write_text("DORSEN.INI", DORSEN_INI, SYSTEM)


def check_all():
    """The demo must stay byte-exact: CR LF only, Windows-1252, 85-byte records."""
    problems = []
    cnf = (DEMO / "ORBA-GEN.CNF").read_bytes()
    if len(cnf) % RECORD_SIZE:
        problems.append("ORBA-GEN.CNF: size %d is not a multiple of %d" % (len(cnf), RECORD_SIZE))
    for path in sorted(list(DEMO.rglob("*")) + list(SYSTEM.rglob("*"))):
        if not path.is_file() or path.suffix.upper() in (".CNF", ".JPG"):
            continue
        data = path.read_bytes()
        data.decode("cp1252")
        if not data.endswith(b"\r\n"):
            problems.append("%s: last line has no CR LF" % path.name)
        if data.replace(b"\r\n", b"").count(b"\r") or data.replace(b"\r\n", b"").count(b"\n"):
            problems.append("%s: a line ends without CR LF" % path.name)
    if not (DEMO / "logo" / "PPR_ImageLogoOrba.jpg").is_file():
        problems.append("logo/PPR_ImageLogoOrba.jpg is missing")
    return problems


def main():
    write_all()
    problems = check_all()
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
