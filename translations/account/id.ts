<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Invitation_Code_Empty">
        <source>No invitation codes yet.</source>
        <translation>Belum ada kode undangan.</translation>
    </message>
    <message id="Invitation_Code_Load_Failed">
        <source>The invitation codes could not be loaded.</source>
        <translation>Kode undangan tidak dapat dimuat.</translation>
    </message>
</context>
</TS>
