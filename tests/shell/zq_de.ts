<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A test table for a language the program does not recognise: its language code is "de". -->
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ZQ</name>
    <message>
        <source>ZQ.lang</source>
        <translation>de</translation>
    </message>
    <message>
        <source>ZQ.refresh_reviews_</source>
        <translation>Bewertungen aktualisieren</translation>
    </message>
</context>
</TS>
