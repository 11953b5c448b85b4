<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>Crear cuentas de billetera para %1</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>El agente obtiene sus propias cuentas EVM y Solana en la billetera de este equipo</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>Al menos 8 caracteres</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>Una letra minúscula (a–z)</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>Un dígito (0–9)</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>Una letra mayúscula (A–Z)</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>Activo</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>Pago automático</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>Permitir que el agente pague por sí mismo</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>Con el pago automático activado, este agente guarda sus claves privadas en este ordenador y puede firmar y enviar pagos desde sus cuentas sin preguntarte. Actívalo solo para agentes de confianza y no dejes en sus cuentas más de lo que necesitan.</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>Respaldar</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>Tu nueva billetera solo existe en este equipo. Anota ahora su frase de recuperación para poder restaurarla si pierdes el equipo.</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>Cadena</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>Crear una billetera nueva</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>Se genera una nueva frase de recuperación que se guarda cifrada en este equipo</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>Exportar clave privada</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>Importar una billetera</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>Restaurar una billetera a partir de sus 12 a 24 palabras de recuperación</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>Acciones del monedero</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>Frase de recuperación</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>Introduce las palabras separadas por un espacio</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>Nueva contraseña</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>Contraseña de la billetera</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>Introduce la contraseña de la billetera</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>Recibir</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>Sin una copia de la frase de recuperación, esta billetera y los fondos de todos sus agentes se pierden para siempre.</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>Repite la contraseña</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>Billetera</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>Respaldar la frase de recuperación</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>Eliminar billetera</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>Tokens</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>Transacciones</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>Aún no hay transacciones que mostrar aquí</translation>
    </message>
</context>
</TS>
