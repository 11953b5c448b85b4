<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>काम जारी है…</translation>
    </message>
</context>
</TS>
