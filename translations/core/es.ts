<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>Saldo bajo</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>Sin saldo</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Trabajando…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
</context>
</TS>
