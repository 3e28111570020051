-- The demo company: two customers, their invoices of two years and three
-- credit notes waiting for their reference.
INSERT INTO DOCGCCAB (TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, NOME, NVIAS, DATA, TOTAL, REFERENCE, REASON) VALUES
  ('FA', '1', 3, 2022, 'C001', 'Casa Lusitana', 0, '2022-02-01', 120.00, '', ''),
  ('FT', '2', 15, 2022, 'C001', 'Casa Lusitana', 0, '2022-03-01', 310.50, '', ''),
  ('FT', '2', 10, 2021, 'C001', 'Casa Lusitana', 0, '2021-05-01', 90.00, '', ''),
  ('FT', '2', 21, 2023, 'C001', 'Casa Lusitana', -1, '2023-01-10', 45.00, '', ''),
  ('FS', '1', 4, 2023, 'C001', 'Casa Lusitana', 0, '2023-01-05', 12.00, '', ''),
  ('FA', '1', 8, 2023, 'C002', 'Mercearia Douro', 0, '2023-01-20', 75.00, '', ''),
  ('NC', '1', 1, 2023, 'C001', 'Casa Lusitana', 0, '2023-02-01', -120.00, '', 'Devolução de mercadoria'),
  ('NC', '1', 2, 2023, 'C002', 'Mercearia Douro', 0, '2023-02-02', -30.00, 'escrita à mão', ''),
  ('NCA', '2', 1, 2023, 'C001', 'Casa Lusitana', 0, '2023-02-03', -10.00, '', 'Acerto de preço');

INSERT INTO DOCGCLIN (TPDOCUM, SERIE, NNUMDOC, ANO, ORDENACA, ARTIGO, DESCRICAO, QUANTIDADE, PRECO, LINANU) VALUES
  ('FA', '1', 3, 2022, 1, 'CAFE', 'Café em grão 1 kg', 10, 12.00, 0),
  ('FT', '2', 15, 2022, 1, 'ACUCAR', 'Açúcar 1 kg', 50, 1.20, 0),
  ('FT', '2', 15, 2022, 2, 'CHA', 'Chá verde', 30, 8.35, 0),
  ('FT', '2', 10, 2021, 1, 'ACUCAR', 'Açúcar 1 kg', 75, 1.20, 0),
  ('FT', '2', 21, 2023, 1, 'CHA', 'Chá verde', 5, 9.00, 0),
  ('FS', '1', 4, 2023, 1, 'CAFE', 'Café em grão 1 kg', 1, 12.00, 0),
  ('FA', '1', 8, 2023, 1, 'ARROZ', 'Arroz carolino', 50, 1.50, 0),
  ('NC', '1', 1, 2023, 1, 'ACUCAR', 'Açúcar 1 kg', -10, 1.20, 0),
  ('NC', '1', 1, 2023, 2, 'CAFE', 'Café em grão 1 kg', -5, 12.00, 0),
  ('NC', '1', 1, 2023, 3, 'CHA', 'Chá verde', -2, 8.35, 0),
  ('NC', '1', 1, 2023, 4, 'LEITE', 'Leite meio-gordo', -6, 0.80, 1),
  ('NC', '1', 2, 2023, 1, 'ARROZ', 'Arroz carolino', -20, 1.50, 0),
  ('NCA', '2', 1, 2023, 1, 'BOLACHA', 'Bolacha Maria', -4, 2.50, 0);
