<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Invitation_Code_Empty">
        <source>No invitation codes yet.</source>
        <translation>अभी कोई आमंत्रण कोड नहीं है।</translation>
    </message>
    <message id="Invitation_Code_Load_Failed">
        <source>The invitation codes could not be loaded.</source>
        <translation>आमंत्रण कोड लोड नहीं हो सके।</translation>
    </message>
</context>
</TS>
