-- Version 2: a reception line's quantity counts on the order line it recorded
-- (RecepcionesDetalle.IdxIdCompra), no longer on the order line at its own
-- position. The purchasing views are made again from their schema file.
DROP VIEW CON_RecibidoLineas;
DROP VIEW CON_LlegadaCompras;
\i 9092_purchasing_received.sql
