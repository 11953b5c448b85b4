<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Invitation_Code_Empty">
        <source>No invitation codes yet.</source>
        <translation>Noch keine Einladungscodes.</translation>
    </message>
    <message id="Invitation_Code_Load_Failed">
        <source>The invitation codes could not be loaded.</source>
        <translation>Die Einladungscodes konnten nicht geladen werden.</translation>
    </message>
</context>
</TS>
