<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>brindler::TfrmMain</name>
    <message>
        <source>Tavora POS Brindler v</source>
        <translation>Tavora POS Brindler Version </translation>
    </message>
</context>
<context>
    <name>MenuFunction</name>
    <message>
        <source>&amp;3. Copy Price Level</source>
        <translation>&amp;3. Preisstufe kopieren</translation>
    </message>
</context>
<context>
    <name>brindler::TdlgNote</name>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>brindler::TdlgAddSql</name>
    <message>
        <source>SQL Editor</source>
        <translation>SQL-Editor</translation>
    </message>
</context>
<context>
    <name>brindler::TdlgTrimBarcode</name>
    <message>
        <source>Trim Multiple Barcode</source>
        <translation>Mehrfache Barcodes kürzen</translation>
    </message>
</context>
<context>
    <name>brindler::posting::TdlgSalesUpdate</name>
    <message>
        <source>Sales Update</source>
        <translation>Verkaufsaktualisierung</translation>
    </message>
</context>
<context>
    <name>brindler::handheld::TdlgPdaPalmMaintenance</name>
    <message>
        <source>7. Pda Palm Data Maintenance</source>
        <translation>7. Pda-Palm-Datenpflege</translation>
    </message>
</context>
<context>
    <name>StockBalance</name>
    <message>
        <source>8. Pda Stock Balance Comparison</source>
        <translation>8. Pda-Bestandsvergleich</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Program Already Running !</source>
        <translation>Programm läuft bereits !</translation>
    </message>
</context>
<context>
    <name>ScriptRunner</name>
    <message>
        <source>Update Completed.</source>
        <translation>Aktualisierung abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>SalesUpdateRun</name>
    <message>
        <source>1 store posted.</source>
        <translation>1 Filiale gebucht.</translation>
    </message>
    <message>
        <source>Process Out Sales Date </source>
        <translation>Verkaufsdatum ausgehend </translation>
    </message>
    <message>
        <source>Process In Sales Date </source>
        <translation>Verkaufsdatum eingehend </translation>
    </message>
</context>
<context>
    <name>JobLock</name>
    <message>
        <source>%1 is already running on this site (%2). Try again when it has ended.</source>
        <translation>%1 läuft schon auf dieser Site (%2). Versuchen Sie es nach ihrem Ende erneut.</translation>
    </message>
    <message>
        <source>A sales update</source>
        <translation>Eine Verkaufsaktualisierung</translation>
    </message>
</context>
<context>
    <name>SalesUpdateLog</name>
    <message>
        <source>Normal End</source>
        <translation>Normales Ende</translation>
    </message>
    <message>
        <source>Process Out Sales Date </source>
        <translation>Verkaufsdatum ausgehend </translation>
    </message>
    <message>
        <source>Process In Sales Date </source>
        <translation>Verkaufsdatum eingehend </translation>
    </message>
</context>
</TS>
